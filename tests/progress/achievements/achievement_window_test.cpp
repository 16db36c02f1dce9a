// The achievements window over the packaged templates: the chain rows' stages and texts, claims and their
// rewards, the finished row, the scroll to a finished stage, the notice, and definitions or templates that
// are wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ui/rect_transform.h"
#include "tests/progress/achievements/achievements_fixture.h"

namespace progress::testing {
namespace {

using engine::LogLevel;

// Adds two helpers to the shared fixture: one plays a chain through to its end, the other looks up
// which decoration type a rewarded item has.
class AchievementWindowTest : public ::testing::Test, public AchievementsFixture {
 protected:
  // Completes and claims stage after stage, noting each target, until the chain is gone. It uses
  // the chain up, so a test cannot go on with that kind afterwards.
  std::vector<std::int32_t> Thresholds(Kind kind) {
    std::vector<std::int32_t> thresholds;
    // The chain is looked up anew on each pass because claiming the last stage removes it; the
    // null result ends the loop.
    while (const AchievementStage* stage = Chain(kind) ? Chain(kind)->CurrentStage() : nullptr) {
      // The target is read before the claim, which moves the chain on to its next stage.
      thresholds.push_back(stage->actualTarget);
      // Adds only the steps still missing: with the counter at 5 and a target of 15 it adds 10. A
      // kind that has not counted yet has no entry and is taken as 0.
      Mediator().OnStepDone(kind, stage->actualTarget - Counter(kind).value_or(0));
      Claim(kind);
    }
    return thresholds;
  }
  // Returns "none" both for an unknown id and for an item that has no decoration component.
  std::string DecorTypeOf(const std::string& itemId) {
    auto item = Get<app::ItemDB>().GetById(itemId);
    const auto* decor = item ? item->GetComponent<app::DecorComponent>() : nullptr;
    return decor ? core::EnumToString(decor->DecorType) : "none";
  }
};

// Both chains get the same steps, so they differ only through the reset flag. In the first stage
// they look alike; the difference shows once that stage is claimed.
TEST_F(AchievementWindowTest, StagesWithResetStartAfreshAndWithoutResetCountTheWholeCounter) {
  definitions->Achievements = {Definition(Kind::SpendGold, true, {5, 10, 20}),
                               Definition(Kind::SpendCrystals, false, {5, 10, 20})};
  Start();
  struct Step {
    std::int32_t add;
    const char* withReset;
    const char* withoutReset;
    bool complete;
  };
  // The counters run 0, 3, 5, 9. The last step goes past the target, but the text stays at 5/5 and
  // the reward button stays shown until the claim.
  for (const Step& step : {Step{0, "0/5", "0/5", false}, Step{3, "3/5", "3/5", false}, Step{2, "5/5", "5/5", true},
                           Step{4, "5/5", "5/5", true}}) {
    Mediator().OnStepDone(Kind::SpendGold, step.add);
    Mediator().OnStepDone(Kind::SpendCrystals, step.add);
    EXPECT_EQ(Progress(Kind::SpendGold), step.withReset);
    EXPECT_EQ(Progress(Kind::SpendCrystals), step.withoutReset);
    EXPECT_EQ(RewardButtonShown(Kind::SpendGold), step.complete);
  }
  EXPECT_EQ(Row(Kind::SpendGold).numberOfRewardsText->GetText(), "10");
  Claim(Kind::SpendGold);
  Claim(Kind::SpendCrystals);
  // The counter went on past the claimed stage (9): the next stage shows it from its own start.
  EXPECT_EQ(Progress(Kind::SpendGold), "4/10");
  // With reset, the second stage starts at 5 and needs 10 more, so a counter of 9 shows 4 of 10
  // and fills 0.4 of the bar.
  EXPECT_FLOAT_EQ(Bar(Kind::SpendGold), 0.4f);
  // Without reset the whole counter of 9 is measured against 10.
  EXPECT_EQ(Progress(Kind::SpendCrystals), "9/10");
  EXPECT_FALSE(RewardButtonShown(Kind::SpendGold));
  // The row now shows the second stage's reward, 20, where the first stage showed 10.
  EXPECT_EQ(Row(Kind::SpendGold).numberOfRewardsText->GetText(), "20");
}

// With reset each threshold is the sum of the stages so far: 5, 5 + 10 = 15, 15 + 20 = 35. Without
// it the defined numbers are the thresholds themselves.
TEST_F(AchievementWindowTest, ThresholdsAccumulateOnlyWithReset) {
  definitions->Achievements = {Definition(Kind::SpendGold, true, {5, 10, 20}),
                               Definition(Kind::SpendCrystals, false, {5, 10, 20})};
  Start();
  EXPECT_EQ(Thresholds(Kind::SpendGold), (std::vector<std::int32_t>{5, 15, 35}));
  EXPECT_EQ(Thresholds(Kind::SpendCrystals), (std::vector<std::int32_t>{5, 10, 20}));
}

// A counter of 12 already covers the second target of 10, so the claim alone must complete that
// stage. Waiting for another step would leave a reward that is due out of reach.
TEST_F(AchievementWindowTest, ACounterPastTheNextThresholdCompletesItRightAfterTheClaim) {
  definitions->Achievements = {Definition(Kind::SpendGold, false, {5, 10})};
  Start();
  Mediator().OnStepDone(Kind::SpendGold, 12);
  Claim(Kind::SpendGold);
  EXPECT_EQ(StageIndex(Kind::SpendGold), 1);
  EXPECT_TRUE(Chain(Kind::SpendGold)->CurrentStage()->isComplete);
  EXPECT_TRUE(RewardButtonShown(Kind::SpendGold));
  EXPECT_EQ(Progress(Kind::SpendGold), "10/10");
}

// One 4-star familiar completes a stage in both photo chains, and the two claims pay different
// currencies: 10 soft for Any, 10 hard for Rare.
TEST_F(AchievementWindowTest, AClaimPaysItsCurrencyThroughThePopupAndSaysWhichStage) {
  definitions->Achievements = {Definition(Kind::PhotoOfFamiliarAny, true, {1, 1}),
                               Definition(Kind::PhotoOfFamiliarRare, true, {1})};
  Start();
  std::vector<std::string> received;
  struct Listener {
    std::vector<std::string>* out;
    void On(Kind kind, std::int32_t stage) { out->push_back(core::EnumToString(kind) + " " + std::to_string(stage)); }
  } listener{&received};
  Mediator().OnAchievementRecieved().Subscribe(engine::MakeDelegate(&listener, &Listener::On));
  app::CurrencyModel& wallet = Get<app::CurrencyModel>();
  // The balances are taken before any claim, so the test measures what was added and does not
  // depend on the starting wallet.
  const std::int32_t soft = wallet.GetCurrentCurrency(app::CurrencyType::Soft);
  const std::int32_t hard = wallet.GetCurrentCurrency(app::CurrencyType::Hard);
  Card(collecting::CollectableType::Familiar, 4);
  Claim(Kind::PhotoOfFamiliarAny);
  Claim(Kind::PhotoOfFamiliarRare);
  EXPECT_EQ(popup->rewards, (std::vector<std::string>{"Soft 10", "Hard 10"}));
  EXPECT_EQ(wallet.GetCurrentCurrency(app::CurrencyType::Soft), soft + 10);
  EXPECT_EQ(wallet.GetCurrentCurrency(app::CurrencyType::Hard), hard + 10);
  // The event carries the index of the stage just claimed, which is 0, not that of the stage that
  // follows.
  EXPECT_EQ(received, (std::vector<std::string>{"PhotoOfFamiliarAny 0", "PhotoOfFamiliarRare 0"}));
  // The listener is a local object and the mediator outlives it, so it has to be unsubscribed
  // before the test body ends.
  Mediator().OnAchievementRecieved().Unsubscribe(engine::MakeDelegate(&listener, &Listener::On));
}

// The stage index picks the decoration type: 0 gives a frame, 1 a vase, 2 a frame again. The two
// unique-item chains are defined as well, so that the rewards themselves can be seen to count.
TEST_F(AchievementWindowTest, AnAtticUpgradeGivesAFrameAtAnEvenStageAndAVaseAtAnOddOne) {
  definitions->Achievements = {Definition(Kind::UpgradeAttic, true, {1, 1, 1}),
                               Definition(Kind::GetUniqueFrame, false, {100}), Definition(Kind::GetUniqueVase, false, {100})};
  Start();
  std::vector<std::string> types;
  // Each stage needs one step of its own, so one upgrade completes exactly the stage claimed next.
  for (int stage = 0; stage < 3; ++stage) {
    upgrades->LocationUpgradeComplete().Raise(LocationUpgradeID::UP_Attic_Attic);
    Claim(Kind::UpgradeAttic);
    // Stops the test if nothing was stored, since the next line reads the last element.
    ASSERT_EQ(attic->stored.size(), static_cast<std::size_t>(stage + 1));
    const std::string id = attic->stored.back()->ItemId;
    types.push_back(DecorTypeOf(id));
    EXPECT_EQ(attic->received.back(), id + " at " + clock->CurrentTimeUtc().ToIsoString() + " new");
    EXPECT_EQ(popup->rewards.back(), id + " 1");
  }
  EXPECT_EQ(types, (std::vector<std::string>{"Frame", "Vase", "Frame"}));
  // The storage held none of them before: each counted as a new piece, unless the draw repeated a frame.
  EXPECT_EQ(Counter(Kind::GetUniqueVase), 1);
  EXPECT_GE(Counter(Kind::GetUniqueFrame).value_or(0), 1);
}

// Buying a camera completes the first stage, and its claim adds 10 of battery_small. The battery
// list and the popup must agree on both id and amount.
TEST_F(AchievementWindowTest, ACameraClaimAddsTheWeakestBatteryTimesTheAmount) {
  definitions->Achievements = {Definition(Kind::BuyNewCamera, false, {1, 2})};
  Start();
  chargeTools->ChargableItemBought.Raise("Camera0Soft");
  Claim(Kind::BuyNewCamera);
  std::vector<std::string> batteries;
  for (const collecting::Battery* battery : chargeTools->GetBatteries())
    batteries.push_back(battery->Id + " " + std::to_string(battery->Quantity));
  EXPECT_EQ(batteries, (std::vector<std::string>{"battery_small 10"}));
  EXPECT_EQ(popup->rewards, (std::vector<std::string>{"battery_small 10"}));
}

// Takes the possible rewards away before Start: the catalogue loses its vases and the battery list
// is emptied. A claim that has nothing to give must log it and still move on, or the chain would
// be stuck at that stage.
TEST_F(AchievementWindowTest, RewardsThatCannotBeGivenAreReportedAndTheStageStillAdvances) {
  definitions->Achievements = {Definition(Kind::UpgradeAttic, true, {1, 1, 1}), Definition(Kind::BuyNewTool, false, {1, 2})};
  auto& catalogue = Get<app::ItemDB>().Items;
  // The catalogue is checked for null entries and for items without a decoration component; frames
  // stay, so the first attic claim can still pay.
  std::erase_if(catalogue, [](const std::shared_ptr<app::Item>& item) {
    const auto* decor = item ? item->GetComponent<app::DecorComponent>() : nullptr;
    return decor && decor->DecorType == shops::DecorType::Vase;
  });
  chargeDb->Batteries.clear();
  Start();
  upgrades->LocationUpgradeComplete().Raise(LocationUpgradeID::UP_Attic_Attic);
  Claim(Kind::UpgradeAttic);
  upgrades->LocationUpgradeComplete().Raise(LocationUpgradeID::UP_Attic_Attic);
  Claim(Kind::UpgradeAttic);
  chargeTools->ChargableItemBought.Raise("Tool0Soft");
  Claim(Kind::BuyNewTool);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No decoration of type Vase to give for achievement completion"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No battery to give for achievement completion"));
  // The one stored item is the frame of stage 0; stage 1 wanted a vase and stored nothing.
  EXPECT_EQ(attic->stored.size(), 1u);
  // Both attic claims advanced the chain, from 0 to 2, including the one that gave no item.
  EXPECT_EQ(StageIndex(Kind::UpgradeAttic), 2);
  EXPECT_EQ(StageIndex(Kind::BuyNewTool), 1);
}

// The chain ends at once with the claim, but its row stays among the content's children until the
// frame ends: 2 children before Frame, 1 after it.
TEST_F(AchievementWindowTest, TheLastClaimRemovesTheRowAtTheEndOfTheFrame) {
  definitions->Achievements = {Definition(Kind::SpendGold, false, {5}), Definition(Kind::UseMagic, false, {5})};
  Start();
  Mediator().OnStepDone(Kind::SpendGold, 5);
  engine::Transform& content = *Mediator().View()->AchievementsContentRectTransform;
  Claim(Kind::SpendGold);
  EXPECT_EQ(Chain(Kind::SpendGold), nullptr);
  EXPECT_EQ(content.GetChildCount(), 2);
  Frame();
  EXPECT_EQ(content.GetChildCount(), 1);
  // The saved index equals the number of stages, which marks the chain as finished.
  EXPECT_EQ(StageIndex(Kind::SpendGold), 1);
  // The finished kind counts nothing more; the others go on.
  Mediator().OnStepDone(Kind::SpendGold, 5);
  Mediator().OnStepDone(Kind::UseMagic, 1);
  EXPECT_EQ(Counter(Kind::SpendGold), 5);
  EXPECT_EQ(Progress(Kind::UseMagic), "1/5");
}

// Opens the window twice: first with no finished stage, when the list must keep its position, then
// with the third row finished, when the list must scroll to it.
TEST_F(AchievementWindowTest, TheNoticeOpensTheWindowAtTheFirstFinishedStage) {
  definitions->Achievements = {Definition(Kind::SpendGold, false, {5}), Definition(Kind::UseMagic, false, {5}),
                               Definition(Kind::DoUnlock, false, {5})};
  Start();
  AchievementsView& view = *Mediator().View();
  const glm::vec3 before = view.AchievementsContentRectTransform->GetLocalPosition();
  Mediator().ShowCompletedAchievement();
  EXPECT_TRUE(view.GetNode().ActiveSelf());
  EXPECT_EQ(view.AchievementsContentRectTransform->GetLocalPosition(), before);
  Mediator().Hide();

  // DoUnlock is defined last, so its row has two others above it.
  Mediator().OnStepDone(Kind::DoUnlock, 5);
  Mediator().ShowCompletedAchievement();
  engine::Node& row = Chain(Kind::DoUnlock)->GetNode();
  const float rowHeight = row.GetComponent<engine::ui::RectTransform>()->GetRect().Height();
  const float visible = view.AchievementsScrollViewRectTransform->GetRect().Height();
  // The row index and the spacing are asserted first because the expected offset below is built
  // from 2 and 10.
  ASSERT_EQ(row.GetTransform().GetSiblingIndex(), 2);
  ASSERT_FLOAT_EQ(view.LayoutGroup->GetSpacing(), 10.f);
  const glm::vec3 after = view.AchievementsContentRectTransform->GetLocalPosition();
  // Two rows with their gaps lie above the target, less half the visible height reduced by one
  // row. With a row of 100 and a visible height of 400 this would be 220 - (200 - 100) = 120.
  EXPECT_FLOAT_EQ(after.y, (rowHeight + 10.f) * 2.f - (visible * 0.5f - rowHeight));
  // The scroll is vertical only, so the other two coordinates keep their values.
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.z, before.z);
}

// A claim does not put the notice out while the window is open; hiding the window works it out
// again. After the claim the counter is 5 against a target of 10, so no finished stage is left and
// the notice goes dark.
TEST_F(AchievementWindowTest, HidingRecomputesTheNoticeAndSaysTheWindowClosed) {
  definitions->Achievements = {Definition(Kind::SpendGold, false, {5, 10})};
  Start();
  int closed = 0;
  struct ClosedCounter {
    int* n;
    void On() { ++*n; }
  } counter{&closed};
  Mediator().Closed().Subscribe(engine::MakeDelegate(&counter, &ClosedCounter::On));
  Mediator().OnStepDone(Kind::SpendGold, 5);
  Mediator().Show();
  Frame();
  Claim(Kind::SpendGold);
  EXPECT_TRUE(Notice());
  // Closing goes through the button's own click event, which checks the button's wiring along with
  // the hiding.
  Find(std::string(kWindow) + "/Window/Close")->GetComponent<engine::ui::Button>()->onClick.Raise();
  EXPECT_FALSE(Notice());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Mediator().View()->GetNode().ActiveSelf());
  // The counter is a local object too, so its delegate is removed before it goes out of scope.
  Mediator().Closed().Unsubscribe(engine::MakeDelegate(&counter, &ClosedCounter::On));
}

TEST_F(AchievementWindowTest, TheRowShowsTheLocalisedTitleAndTheIcon) {
  definitions->Achievements = {Definition(Kind::PhotoOfFamiliarAny, true, {5})};
  Start();
  EXPECT_EQ(Row(Kind::PhotoOfFamiliarAny).taskName->GetText(), "Photograph familiars");
  const engine::ui::Sprite* icon = Row(Kind::PhotoOfFamiliarAny).taskIcon->GetSprite();
  // Stops here if the row has no sprite, because the next line dereferences it.
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetName(), "achievement_photo");
}

// Mixes one usable chain with four entries that are empty, repeated, already past their stages or
// without steps. Each is handled by itself, and the usable chain goes on counting.
TEST_F(AchievementWindowTest, WrongDefinitionsAreSkippedAndTheOthersStillCount) {
  AchievementChainInfoScriptable empty = Definition(Kind::PhotoOfFamiliarAny, true, {});
  // For the repeated SpendGold the first entry wins: the target stays 5, and the later one with a
  // target of 1 is reported and left out.
  definitions->Achievements = {empty, Definition(Kind::SpendGold, false, {5}), Definition(Kind::SpendGold, false, {1}),
                               Definition(Kind::UseMagic, false, {1}), Definition(Kind::DoUnlock, false, {0})};
  // Saved by an older definition set with more stages.
  State().AchievementCurrentStages.insert_or_assign(Kind::UseMagic, 4);
  Start();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Number of stages PhotoOfFamiliarAny achievement is 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "There are identical achievement types SpendGold in the list"));
  // Saved index 4 is beyond the single stage defined now, so the kind is treated as finished and
  // gets no chain.
  EXPECT_EQ(Chain(Kind::UseMagic), nullptr);
  ASSERT_NE(Chain(Kind::SpendGold), nullptr);
  EXPECT_EQ(Chain(Kind::SpendGold)->CurrentStage()->actualTarget, 5);
  // A first stage of no steps waits for a counter entry.
  EXPECT_FALSE(Chain(Kind::DoUnlock)->CurrentStage()->isComplete);
  Spend(app::CurrencyType::Soft, 3);
  EXPECT_EQ(Progress(Kind::SpendGold), "3/5");
}

// With both templates absent only the window is reported; the row's error appears only when the
// window is there. Later calls must not add further errors.
TEST(AchievementTemplatesTest, MissingTemplatesAreReportedOnceAndNothingCounts) {
  struct Case {
    bool window;
    bool row;
    const char* error;
  };
  for (const Case& c : {Case{false, false, "[AchievementMediator] No window template Achievement"},
                        Case{true, false, "[AchievementMediator] No row template AchievementHolder"}}) {
    SCOPED_TRACE(c.error);
    // This fixture starts without its templates, so each case sets just the links it wants to be
    // present.
    AchievementsFixture t(false);
    if (c.window) t.provider->Achievement = app::NodeCacheLink("Prefabs/UI/Achievement");
    if (c.row) t.provider->AchievementHolder = app::NodeCacheLink("Prefabs/UI/AchievementHolder");
    t.definitions->Achievements = {Definition(Kind::SpendGold, false, {5})};
    t.Start();
    t.Spend(app::CurrencyType::Soft, 10);
    // Showing and hiding are called with no usable window and have to do nothing, without logging.
    t.Mediator().ShowCompletedAchievement();
    t.Mediator().Hide();
    // Comparing the whole error list proves that the message came once over Start, the deed, the
    // show and the hide.
    EXPECT_EQ(t.log.Messages(LogLevel::Error), (std::vector<std::string>{c.error}));
    EXPECT_TRUE(t.State().AchievementTotalCollected.empty());
  }
}

}  // namespace
}  // namespace progress::testing
