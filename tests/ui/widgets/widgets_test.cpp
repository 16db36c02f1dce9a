/*
 * Checks small views by building their nodes by hand, without any packaged template, and assigning
 * the parts straight to the public fields. Each test then calls the view and reads the result back
 * from the engine: active flags for the card and the buttons, alpha and tween count for the
 * blinking label, text for the counters. The fixture owns a fresh engine for each test, so a count
 * of active tweens starts from nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/app/collectible_flags.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "ui/widgets/collectable_view.h"
#include "ui/widgets/consumables_info_view.h"
#include "ui/widgets/currency_hud_view.h"
#include "ui/widgets/rating_label_blink.h"

namespace ui {
namespace {

using app::CollectibleGroupType;

class WidgetsTest : public ::testing::Test {
 protected:
  engine::Node* Part(const char* name, engine::Node* parent) { return engine_.GetWorld().CreateNode(name, parent); }
  engine::Ref<engine::Node> Ref(engine::Node* node) { return engine::Ref<engine::Node>::FromThis(node); }

  engine::Engine engine_;
};

TEST_F(WidgetsTest, ACardShowsItsBorderStarsIconAndStackByStarsQuantityAndKind) {
  engine::Node* card = engine_.GetWorld().CreateNode("Card");
  auto* view = card->AddComponent<CollectableView>();
  const char* names[] = {"regular", "rare", "many", "star1", "star2", "star3", "plant"};
  engine::Ref<engine::Node>* slots[] = {&view->_regularCardBorder, &view->_rareCardBorder, &view->_manyCardsBackground,
                                        &view->_star1, &view->_star2, &view->_star3, &view->_plantIcon};
  // The two arrays are parallel: a name and its slot share an index, so a new part has to be added
  // at the same position in both.
  for (std::size_t i = 0; i < std::size(names); ++i) *slots[i] = Ref(Part(names[i], card));
  // Collects names in array order, not in the order the view switched them on, so an expected list
  // must follow that order too: "many" stands before "star3".
  const auto shown = [&] {
    std::vector<std::string> on;
    for (std::size_t i = 0; i < std::size(names); ++i)
      if (slots[i]->Get()->ActiveSelf()) on.push_back(names[i]);
    return on;
  };
  using On = std::vector<std::string>;
  // The rows sit on both sides of each threshold. Four stars swap the regular border for the rare
  // one and light no star, and zero stars keep the regular border. A quantity of 2 leaves the
  // stack background off, while 3 turns it on. A plant shows its icon in place of a star, but
  // border and stack still follow stars and quantity.
  const struct {
    int stars;
    int quantity;
    CollectibleGroupType type;
    On expected;
  } cases[] = {
      {1, 1, CollectibleGroupType::Familiars, On{"regular", "star1"}},
      {2, 2, CollectibleGroupType::Familiars, On{"regular", "star2"}},
      {3, 3, CollectibleGroupType::Familiars, On{"regular", "many", "star3"}},
      {4, 1, CollectibleGroupType::Familiars, On{"rare"}},
      {0, 5, CollectibleGroupType::Familiars, On{"regular", "many"}},
      {1, 1, CollectibleGroupType::Plants, On{"regular", "plant"}},
      {4, 3, CollectibleGroupType::Plants, On{"rare", "many", "plant"}},
  };
  for (const auto& c : cases) {
    // Everything on first: Initialize switches off what it does not show.
    for (auto* slot : slots) slot->Get()->SetActive(true);
    view->Initialize(c.stars, c.quantity, c.type);
    EXPECT_EQ(shown(), c.expected) << c.stars << " stars, " << c.quantity << " cards, "
                                   << core::EnumToString(c.type);
  }
}

TEST_F(WidgetsTest, TheRatingLabelBlinksWhileShownAndIsFullyVisibleOnceHidden) {
  // The using declaration makes the hook callable from the test, which needs to run it a second
  // time on a component that is already enabled.
  struct Blink final : RatingLabelBlink {
    using RatingLabelBlink::OnEnable;
  };
  engine::Node* label = engine::ui::RectTransform::CreateNode("Rating");
  auto* group = label->AddComponent<engine::ui::CanvasGroup>();
  // The canvas group has to be on the node before this line, because adding the component to an
  // active node enables it and starts the tween at once.
  auto* blink = label->AddComponent<Blink>();
  engine::TweenManager& tweens = engine_.GetTweens();
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "the group is taken from the node";
  blink->OnEnable();
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "a second enable starts no second tween";

  // Ten steps of 0.1 s make one second, by which the alpha has left 1. After ten more it must be
  // above 0, which a one-way fade that ended at 0 would fail.
  for (int i = 0; i < 10; ++i) engine_.Step(0.1f);
  EXPECT_LT(group->GetAlpha(), 1.f);
  for (int i = 0; i < 10; ++i) engine_.Step(0.1f);
  EXPECT_GT(group->GetAlpha(), 0.f) << "back and forth";
  // Hiding in mid-blink must both drop the tween and put the alpha back to 1; otherwise the label
  // could stay half faded.
  label->SetActive(false);
  EXPECT_EQ(group->GetAlpha(), 1.f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  label->SetActive(true);
  EXPECT_TRUE(blink->IsBlinking());
  // Stops the blink while the node stays active, so the stop does not depend on the disable path
  // tested above.
  blink->KillTween();
  EXPECT_FALSE(blink->IsBlinking());
}

TEST_F(WidgetsTest, CountersShowPlainNumbersAndTheButtonsSwitchTogether) {
  engine::Node* hud = engine_.GetWorld().CreateNode("Currency");
  auto* view = hud->AddComponent<CurrencyHudView>();
  // Filled in loop order, so index 0 is the soft label's text and index 1 the hard label's.
  std::vector<engine::ui::Text*> texts;
  for (auto* label : {&view->_currencySoftLabel, &view->_currencyHardLabel}) {
    engine::Node* node = Part("Label", hud);
    // The wrapper takes its label before it is created.
    node->SetActive(false);
    texts.push_back(node->AddComponent<engine::ui::Text>());
    auto* wrapper = node->AddComponent<toolkit::UILabelWrapper>();
    wrapper->SetLabel(texts.back());
    node->SetActive(true);
    *label = engine::Ref<toolkit::UILabelWrapper>::FromThis(wrapper);
  }
  // Seven digits would reveal a group separator or a shortened form, and the zero shows that an
  // empty balance is written as "0" and not left blank.
  view->UpdateCurrency(1250000, 0);
  EXPECT_EQ(texts[0]->GetText(), "1250000");
  EXPECT_EQ(texts[1]->GetText(), "0");
  // The buttons are assigned after the currency update, so that call has already run with both of
  // them unset.
  engine::Node* soft = Part("Soft", hud);
  engine::Node* hard = Part("Hard", hud);
  view->Soft = engine::Ref<engine::ui::Button>::FromThis(soft->AddComponent<engine::ui::Button>());
  view->Hard = engine::Ref<engine::ui::Button>::FromThis(hard->AddComponent<engine::ui::Button>());
  view->SetButtonsActive(false);
  EXPECT_FALSE(soft->ActiveSelf() || hard->ActiveSelf());
  view->SetButtonsActive(true);
  EXPECT_TRUE(soft->ActiveSelf() && hard->ActiveSelf());

  auto* info = hud->AddComponent<ConsumablesInfoView>();
  // Reuses the soft counter's text, which still holds "1250000", so the check below can pass only
  // if the description replaces it.
  info->_description = engine::Ref<engine::ui::Text>::FromThis(texts[0]);
  info->SetDescription("Doubles the chance of rain");
  EXPECT_EQ(texts[0]->GetText(), "Doubles the chance of rain");
}

}  // namespace
}  // namespace ui
