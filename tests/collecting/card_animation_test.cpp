// The new card's flight under a stepped clock: grow, rest, fly to the encyclopedia and hide, once per card.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "collecting/cards/card_animation.h"
#include "collecting/cards/card_new_ui.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace collecting {
namespace {

// Builds a card under a hidden parent, with three waypoints, four stars and one frame per kind.
// The members initialise in declaration order, which matters here: the card node needs its parent,
// and the components and frames need the card node.
struct CardTest : engine::testing::EngineFixture, ::testing::Test {
  static constexpr float kFrame = 0.1f;
  engine::Node* parent = engine::ui::RectTransform::CreateNode("CardRoot");
  engine::Node* cardNode = engine::ui::RectTransform::CreateNode("Card", parent);
  CardAnimation* animation = cardNode->AddComponent<CardAnimation>();
  CardNewUi* card = cardNode->AddComponent<CardNewUi>();
  std::vector<engine::Node*> stars;
  engine::Node* familiarFrame = Child("Familiar");
  engine::Node* plantFrame = Child("Plant");
  engine::Node* rareFrame = Child("Rare");
  int completed = 0;
  float elapsed = 0.f;

  CardTest() {
    for (const char* name : {"Waypoint1", "Waypoint2", "Waypoint3"}) {
      engine::Node* point = world.CreateNode(name);
      // The size is read before the push, so the points land at x = -100, -200 and -300 with y =
      // 100. The last one is where the flight must end.
      point->GetTransform().SetPosition({static_cast<float>(animation->path.size() + 1) * -100.f, 100.f, 0.f});
      animation->path.push_back(engine::Ref<engine::Transform>::FromThis(&point->GetTransform()));
    }
    for (int i = 0; i < 4; ++i) {
      stars.push_back(Child("Star"));
      card->Stars.push_back(engine::Ref<engine::Node>::FromThis(stars.back()));
    }
    card->FamiliarCard = engine::Ref<engine::Node>::FromThis(familiarFrame);
    card->PlantCard = engine::Ref<engine::Node>::FromThis(plantFrame);
    card->RareCard = engine::Ref<engine::Node>::FromThis(rareFrame);
    card->_cardAnimation = engine::Ref<CardAnimation>::FromThis(animation);
    parent->SetActive(false);
    animation->CardAnimationComplete += [this] { ++completed; };
  }
  engine::Node* Child(const char* name) { return engine::ui::RectTransform::CreateNode(name, cardNode); }
  void Show(CollectableType type, int stars) { card->ShowCard(nullptr, "NAME", "pic", type, stars); }
  // Frames of 0.1 s until `seconds` since the start of the test.
  void RunTo(float seconds) {
    // The half-frame margin absorbs rounding in the summed float time. For 1.0 s it stops after
    // ten frames even if the sum falls slightly short of 1; a plain comparison could run an
    // eleventh.
    while (elapsed + kFrame / 2 < seconds) {
      engine.Step(kFrame);
      elapsed += kFrame;
    }
  }
  float Scale() const { return cardNode->GetTransform().GetLocalScale().x; }
  // Reads each star's own flag, so the answer does not depend on whether the card or its parent is
  // hidden.
  std::vector<bool> StarsOn() const {
    std::vector<bool> on;
    for (auto* star : stars) on.push_back(star->ActiveSelf());
    return on;
  }
};

TEST_F(CardTest, TheCardGrowsRestsThenFliesAndHidesItselfAndItsParentOnce) {
  Show(CollectableType::Familiar, 2);
  EXPECT_TRUE(parent->ActiveSelf());
  EXPECT_TRUE(cardNode->ActiveSelf());
  // The starting scale is set by the call itself, before any frame has run.
  EXPECT_THAT(cardNode->GetTransform().GetLocalScale(), engine::testing::Near(glm::vec3(0.1f, 0.1f, 0.f)));
  RunTo(1.0f);
  EXPECT_NEAR(Scale(), 1.6f, 1e-4f);
  RunTo(1.5f);
  EXPECT_NEAR(Scale(), 1.6f, 1e-4f);
  EXPECT_EQ(completed, 0);
  // The two checks one frame apart pin the whole run to 2.5 s: not complete at 2.4, complete at
  // 2.5.
  RunTo(2.4f);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(cardNode->ActiveSelf());
  RunTo(2.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(cardNode->ActiveSelf());
  EXPECT_FALSE(parent->ActiveSelf());
  EXPECT_FALSE(animation->IsAnimating());
  const glm::vec3 end = cardNode->GetTransform().GetPosition();
  EXPECT_NEAR(end.x, -300.f, 1e-2f);
  EXPECT_NEAR(end.y, 100.f, 1e-2f);
  // Runs well past the end to show that completion is not raised again.
  RunTo(4.f);
  EXPECT_EQ(completed, 1);
}

TEST_F(CardTest, ASecondCardDuringAFlightReplacesItWithoutCompletingIt) {
  Show(CollectableType::Familiar, 1);
  RunTo(1.2f);
  Show(CollectableType::Familiar, 3);
  EXPECT_EQ(engine.GetTweens().ActiveCount(), 1u);  // the new card's sequence alone
  // The second card starts at 1.2 s and needs its full 2.5 s, so it completes at 3.7. The first
  // would have completed at 2.5, so a count of 0 here shows that its completion was dropped.
  RunTo(3.6f);
  EXPECT_EQ(completed, 0);
  RunTo(3.7f);
  EXPECT_EQ(completed, 1);
  RunTo(5.f);
  EXPECT_EQ(completed, 1);
}

TEST_F(CardTest, DismissingTheCardAtAnyMomentLeavesNothingRunningAndHidesIt) {
  // The moments run from before the first frame to after the card has finished by itself, so the
  // last one dismisses a card that is already hidden.
  for (float moment : {0.f, 0.3f, 1.2f, 1.8f, 3.f}) {
    SCOPED_TRACE(moment);
    // The same card serves every round, and RunTo measures from zero, so the clock and the counter
    // start over with each one.
    elapsed = 0.f;
    completed = 0;
    Show(CollectableType::Plant, 1);
    RunTo(moment);
    card->DisableCard();
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
    EXPECT_FALSE(animation->IsAnimating());
    EXPECT_FALSE(cardNode->ActiveSelf());
    EXPECT_FALSE(parent->ActiveSelf());
    EXPECT_LE(completed, 1);
    EXPECT_FLOAT_EQ(cardNode->GetTransform().GetEulerAngles().z, 0.f);
  }
}

TEST_F(CardTest, TheFrameAndStarsFollowTheKindAndTheStarLevel) {
  struct Case {
    CollectableType type;
    int stars;
    bool familiar, plant, rare;
    std::vector<bool> starsOn;
  };
  // A star level lights one star, not a row: level 2 turns on index 1 alone. Level 4 switches
  // either kind to the rare frame with no star, and level 9, beyond the four stars, keeps the
  // familiar frame and lights none.
  const Case cases[] = {
      {CollectableType::Familiar, 2, true, false, false, {false, true, false, false}},
      {CollectableType::Familiar, 4, false, false, true, {false, false, false, false}},
      {CollectableType::Plant, 1, false, true, false, {false, false, false, false}},
      {CollectableType::Plant, 4, false, false, true, {false, false, false, false}},
      {CollectableType::Familiar, 9, true, false, false, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // Cleared by hand so that an active familiar frame can only be the work of the Show call
    // below.
    familiarFrame->SetActive(false);
    Show(c.type, c.stars);
    EXPECT_EQ(familiarFrame->ActiveSelf(), c.familiar);
    EXPECT_EQ(plantFrame->ActiveSelf(), c.plant);
    EXPECT_EQ(rareFrame->ActiveSelf(), c.rare);
    EXPECT_EQ(StarsOn(), c.starsOn);
    EXPECT_EQ(card->PictureName(), "pic");
    card->DisableCard();
  }
}

}  // namespace
}  // namespace collecting
