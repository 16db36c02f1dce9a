// The unlock window over its packaged template: built hidden into its slot, the four looks of an unlock, the
// three shown requirement slots, the start, the running wait refreshed every frame, the skip, the completion,
// the alerts, the collectable info behind the slots and what it keeps when asked for nothing it knows.

#include "progress/windows/unlock_mediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "app/scenes/time_to_string_converter.h"
#include "tests/progress/windows/unlock_windows_fixture.h"
#include "ui/phone/quests/quest_log_fixture.h"

namespace progress {
namespace {

using app::UnlockID;
using engine::LogLevel;
using Strings = std::vector<std::string>;

// The park gate (100 coins, 30 minutes, two owls and a plank), the forest (four requirements, the fourth a
// lantern), the labyrinth waiting alongside, and a free unlock of no wait.
class UnlockWindowTest : public ::testing::Test, protected testing::UnlockWindowsFixture {
 protected:
  // The designs and the wallet are laid down before any test starts the interface. The four
  // unlocks cover different cases: a priced one with a wait, one with more requirements than the
  // window has slots, a free one with a wait, and one with neither price nor wait. Only the two
  // City unlocks get an object in the world.
  UnlockWindowTest() {
    // The owl is a group of two cards, so an owl requirement counts both holdings together: one
    // owl_1 and one owl_2 meet the gate's two.
    groups->CollectibleGroups = {
        scenarios::testing::Group("owl", app::CollectibleGroupType::Familiars, {"owl_1", "owl_2"})};
    DesignUnlock(UnlockID::UL_City_ParkGate, 100, 30, {{"owl", 2}, {"plank", 1}}, "The gate is open");
    // The order matters: the window has three slots, so owl, plank and rope are shown and the
    // lantern is not. The rope asks for zero and is met with nothing held.
    DesignUnlock(UnlockID::UL_Forest, 20, 10, {{"owl", 5}, {"plank", 1}, {"rope", 0}, {"lantern", 1}});
    DesignUnlock(UnlockID::UL_Park_Labyrinth, 0, 60);
    DesignUnlock(UnlockID::UL_City_SkatePark, 0, 0, {}, "Skate away");
    DesignObject(world::InteractiveObjectID::UL_City_ParkGate, UnlockID::UL_City_ParkGate);
    DesignObject(world::InteractiveObjectID::UL_City_SkatePark, UnlockID::UL_City_SkatePark);
    Wallet(500, 30);
  }

  // Names the parts that are visible now, in the order of this list. Comparing the whole result
  // checks the hidden parts too: a look that leaves an old button on adds a name and fails.
  // Expected lists must keep this order.
  Strings Parts() {
    UnlockMainView& v = UnlockView();
    return Shown({{"start", Node(v._unlockStartButton)},
                  {"greyed", v._disabledUnlockStartButton.Get()},
                  {"price", v._requirementCurrencySoftTexture.Get()},
                  {"greyed price", v._disabledRequirementCurrencySoftTexture.Get()},
                  {"info", v._unlockInfoPanel.Get()},
                  {"progress", v._progressBarPanel.Get()},
                  {"skip", Node(v._skipWaitingButton)},
                  {"complete", Node(v._unlockCompleteButton)}});
  }
  template <class T>
  static engine::Node* Node(const engine::Ref<T>& part) {
    // A part missing from the template becomes a null node, which Shown leaves out, so it reads as
    // not shown instead of being dereferenced.
    return part ? &part->GetNode() : nullptr;
  }
  std::string Button(const char* name) { return std::string(kUnlock) + "/Window/" + name; }
  // Adds to what is already held rather than setting it, so repeated calls for one item sum up.
  void Hold(const std::string& item, std::int32_t quantity) { items->Inventory().Add(item, quantity); }
};

// Uses StartInterface and not Start, because Start clears the log and the faults of the build are
// the first thing looked at here.
TEST_F(UnlockWindowTest, TheTemplateIsBuiltHiddenIntoItsSlotWithEveryPartAndLendsTheWindowTheCurrencyPanel) {
  StartInterface();
  // The streamed front() is evaluated only when the expectation fails, that is when there is at
  // least one fault, so an empty list is never read.
  EXPECT_TRUE(Faults().empty()) << Faults().front();
  ASSERT_NE(Get<UnlockMediator>().GetView(), nullptr);
  EXPECT_FALSE(IsActive(kUnlock));
  // The window's parent is its slot, and the slot's place among its siblings must equal the
  // panel's number.
  EXPECT_EQ(Find(kUnlock)->GetTransform().GetParent()->GetSiblingIndex(), static_cast<int>(ui::GuiPanelID::Unlock));
  UnlockMainView& v = UnlockView();
  EXPECT_EQ(v._requirementSlots.size(), 3u);
  EXPECT_EQ(v._requirementButtons.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // An assertion rather than an expectation, since both references are dereferenced right below.
    ASSERT_TRUE(v._requirementSlots[i] && v._requirementButtons[i]);
    EXPECT_EQ(v._requirementSlots[i]->GetNode().GetTransform().GetParent(),
              &v._requirementButtons[i]->GetNode().GetTransform())
        << "each slot lies under its button";
  }
  for (bool present : {bool(v._unlockNameLabel), bool(v._mainTexture), bool(v._progressBar),
                       bool(v._progressTimeLeftLabel), bool(v._skipWaitingPriceLabel), bool(v._requirementTimeLabel),
                       bool(v._requirementCurrencySoftLabel), bool(v._disabledRequirementTimeLabel),
                       bool(v._disabledRequirementCurrencySoftLabel), bool(v._closeButton), bool(v._faderButton)})
    EXPECT_TRUE(present);
  // The log and the HUD's journal are emptied after the last start-up step, so what Take returns
  // below comes from the window's own hides and shows.
  Get<UnlockQuestsMediator>();
  log.Clear();
  hud->Take();

  Root().Hide(ui::GuiPanelID::Unlock);
  EXPECT_TRUE(hud->Take().empty()) << "a window never shown gives back no currency panel";
  Open(UnlockID::UL_City_ParkGate);
  EXPECT_TRUE(IsActive(kUnlock));
  // Take also empties the journal, which is why the close below reports only the panel being given
  // back.
  EXPECT_EQ(hud->Take(), (Strings{"currency on UnlockAreaWindow"}));
  EXPECT_EQ(TextOf(v._unlockNameLabel), "name_UL_City_ParkGate");
  ASSERT_TRUE(driver.Tap(Button("Close")));
  EXPECT_FALSE(IsActive(kUnlock));
  EXPECT_EQ(hud->Take(), (Strings{"currency off none"}));
  Open(UnlockID::UL_City_ParkGate);
  // A tap beside the window closes it just as the close button does. The journal was not taken
  // after this second opening, so the next check finds both the lending and the return.
  driver.TapAt(kBeside);
  EXPECT_FALSE(IsActive(kUnlock));
  EXPECT_EQ(hud->Take(), (Strings{"currency on UnlockAreaWindow", "currency off none"}));
}

TEST_F(UnlockWindowTest, AnAvailableUnlockShowsItsFirstThreeRequirementsAndTheFourthStillCountsForTheStart) {
  Start();
  // One and six owls make seven for the group, two above the five required. The lantern is left
  // out on purpose, so the fourth requirement stays unmet.
  Hold("owl_1", 1);
  Hold("owl_2", 6);
  Hold("plank", 1);
  Open(UnlockID::UL_Forest);
  UnlockMainView& v = UnlockView();
  EXPECT_EQ(Slots(v), (Strings{"5/5 1 done", "1/1 1 done", "0/0 1 done"})) << "held 7 shows 5/5; 0 needed is full";
  // All three visible slots are done, yet the start is greyed: the check runs over every
  // requirement of the unlock, not over the slots. The price moves to the greyed row with it, and
  // 10 minutes read as 600 seconds.
  EXPECT_EQ(Parts(), (Strings{"greyed", "greyed price", "info"})) << "the lantern is missing";
  EXPECT_EQ(TextOf(v._disabledRequirementTimeLabel), app::TimeToStringConverter::SecondsToString(600));
  EXPECT_EQ(TextOf(v._disabledRequirementCurrencySoftLabel), "20");
  EXPECT_EQ(v._requirementSlots[0]->ItemName(), "owl");
  EXPECT_EQ(v._requirementSlots[1]->ItemName(), "") << "an item requirement names no group";

  // With the lantern held nothing changes in the slots, only in the start. The window is opened
  // again without a hide in between, and that second show fills it anew.
  Hold("lantern", 1);
  Open(UnlockID::UL_Forest);
  EXPECT_EQ(Parts(), (Strings{"start", "price", "info"}));
  EXPECT_TRUE(v._unlockStartButton->GetInteractable());
  EXPECT_EQ(TextOf(v._requirementTimeLabel), app::TimeToStringConverter::SecondsToString(600));
  EXPECT_EQ(TextOf(v._requirementCurrencySoftLabel), "20");

  // Below the requirement: the held count in the progress colour, no marker.
  items->Inventory().Remove("owl_2", 4);
  // Four of the six owl_2 are gone, so the group holds 1 + 2 = 3 of 5 and the ring fills to 0.6.
  Open(UnlockID::UL_Forest);
  EXPECT_EQ(Slots(v).front(), "3/5 0.6");
  const UnlockRequirementView& owl = *v._requirementSlots[0];
  EXPECT_EQ(owl._collectedText->GetColor(), owl._progressColor);
  EXPECT_EQ(owl._radialProgress->GetColor(), owl._progressColor);
  // Colours are chosen slot by slot: the plank keeps the complete colour while the owl beside it
  // is back in the progress colour.
  EXPECT_EQ(v._requirementSlots[1]->_collectedText->GetColor(), v._requirementSlots[1]->_completeColor);
  EXPECT_EQ(Parts(), (Strings{"greyed", "greyed price", "info"}));

  // A free unlock shows no price on either row.
  Open(UnlockID::UL_Park_Labyrinth);
  // The labyrinth costs nothing but still waits 60 minutes. The slots filled by the forest before
  // it must be switched off again, not left with old content.
  EXPECT_EQ(Parts(), (Strings{"start", "info"}));
  EXPECT_EQ(Slots(v), Strings{}) << "no requirement, no slot";
}

TEST_F(UnlockWindowTest, WhileAnotherUnlockWaitsAnAvailableOneShowsTheGreyedStartEvenWithItsCardsHeld) {
  Start();
  Hold("owl_1", 2);
  Hold("plank", 1);
  // Started through the model, not the window. The labyrinth is free, so the 500 coins stay, and
  // with the cards held too, the running wait is the only thing left that can grey the gate's
  // start.
  Unlocks().StartUnlock(UnlockID::UL_Park_Labyrinth);
  Open(UnlockID::UL_City_ParkGate);
  EXPECT_EQ(Parts(), (Strings{"greyed", "greyed price", "info"}));
  EXPECT_EQ(TextOf(UnlockView()._disabledRequirementCurrencySoftLabel), "100");
  EXPECT_EQ(Slots(UnlockView()), (Strings{"2/2 1 done", "1/1 1 done"}));
}

TEST_F(UnlockWindowTest, TooFewCoinsLeaveTheStartActiveAndItsTapShowsTheLowCoinsAlertWithNothingPaid) {
  Start();
  // One coin below the gate's price of 100, while the cards are complete.
  Wallet(99, 30);
  Hold("owl_1", 2);
  Hold("plank", 1);
  Open(UnlockID::UL_City_ParkGate);
  // Coins are not part of what greys the start: missing cards do, missing coins are found only at
  // the tap. That is why this look is the same as with a full wallet.
  ASSERT_EQ(Parts(), (Strings{"start", "price", "info"}));
  ASSERT_TRUE(driver.Tap(Button("StartButton")));
  EXPECT_EQ(OpenAlert(), Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWCOINS"));
  // A refused start must leave coins, cards and state untouched, so the wallet has to be checked
  // before anything is taken.
  EXPECT_EQ(Soft(), 99);
  EXPECT_EQ(items->Inventory().GetQuantity("owl_1"), 2);
  EXPECT_EQ(Unlocks().GetUnlockState(UnlockID::UL_City_ParkGate), UnlockState::Available);
}

TEST_F(UnlockWindowTest, AStartPaysShowsTheWaitRefreshedEveryFrameAndTheCompleteButtonWhenItEnds) {
  Start();
  Hold("owl_1", 1);
  Hold("owl_2", 1);
  Hold("plank", 1);
  Open(UnlockID::UL_City_ParkGate);
  UnlockMainView& v = UnlockView();
  // The wait of 30 minutes is written in minutes, the same number the design holds.
  EXPECT_EQ(TextOf(v._requirementTimeLabel), "30" + Text("SCRIPTABLE_TEXTDB_TEXT_MINUTE"));
  EXPECT_EQ(TextOf(v._requirementCurrencySoftLabel), "100");
  ASSERT_TRUE(driver.Tap(Button("StartButton")));
  EXPECT_EQ(Soft(), 400);
  // The requirement of two is taken across the group, one from each card. Quantities cannot
  // balance out here: a sum of zero means both are gone.
  EXPECT_EQ(items->Inventory().GetQuantity("owl_1") + items->Inventory().GetQuantity("owl_2"), 0);
  EXPECT_EQ(Parts(), (Strings{"progress", "skip"}));
  EXPECT_TRUE(v.IsProgressing());
  EXPECT_EQ(TextOf(v._skipWaitingPriceLabel), std::to_string(app::ProjectSettingsDB::GetHardCountBySeconds(1800)))
      << "written with the wait's first look";
  EXPECT_FLOAT_EQ(v._progressBar->GetValue(), 0.f);

  // Half of the 1800 seconds: the bar stands at 900 / 1800 = 0.5, and both the time left and the
  // skip price are worked out again from the remaining 900.
  Pass(900);
  EXPECT_FLOAT_EQ(v._progressBar->GetValue(), 0.5f);
  EXPECT_EQ(TextOf(v._progressTimeLeftLabel), app::TimeToStringConverter::SecondsToString(900));
  EXPECT_EQ(TextOf(v._skipWaitingPriceLabel), std::to_string(app::ProjectSettingsDB::GetHardCountBySeconds(900)));

  // The extra tenth of a second carries the clock past the end even though Pass cuts to whole
  // milliseconds. Pass fires the due timer first and runs the frame after it, so the window
  // already meets the finished state.
  Pass(900.1);
  EXPECT_EQ(Parts(), (Strings{"complete"})) << "the window switched by itself";
  EXPECT_TRUE(v._unlockCompleteButton->GetInteractable());
  // Completing does three things at once: it closes the window, moves the unlock from Finished to
  // Complete and plays the video.
  ASSERT_TRUE(driver.Tap(Button("CompleteButton")));
  EXPECT_FALSE(IsActive(kUnlock));
  EXPECT_EQ(Unlocks().GetUnlockState(UnlockID::UL_City_ParkGate), UnlockState::Complete);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "[Video] Play video by name: UnlockArea.mp4"));
  // The journal was last emptied in Start, so this covers the whole visit: one lending and one
  // return, with no extra moves from the changes of look in between.
  EXPECT_EQ(hud->Take(), (Strings{"currency on UnlockAreaWindow", "currency off none"}));
}

TEST_F(UnlockWindowTest, ASkipChargesThePriceOfTheWholeSecondsLeftAfterTheYesAndIsRefusedOneGemShort) {
  Start();
  Hold("owl_1", 2);
  Hold("plank", 1);
  Open(UnlockID::UL_City_ParkGate);
  ASSERT_TRUE(driver.Tap(Button("StartButton")));
  // Leaves 59.9 seconds. The model counts whole seconds and drops the rest, so 59 remain and the
  // price is that of 59, not 60.
  Pass(1800 - 59.9);
  const std::int32_t price = app::ProjectSettingsDB::GetHardCountBySeconds(59);
  ASSERT_GT(price, 0);
  EXPECT_EQ(Unlocks().GetUnlockSecondsTillFinish(UnlockID::UL_City_ParkGate), 59);

  // One gem short. The refusal comes at the tap, before the question is asked, and leaves the gems
  // and the wait as they were.
  Wallet(400, price - 1);
  ASSERT_TRUE(driver.Tap(Button("SkipButton")));
  EXPECT_EQ(OpenAlert(), Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWGEMS"));
  ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
  EXPECT_EQ(Hard(), price - 1);
  EXPECT_EQ(Unlocks().GetUnlockState(UnlockID::UL_City_ParkGate), UnlockState::InProgress);

  // Three gems over the price, so that the 3 left afterwards shows exactly one price was charged.
  Wallet(400, price + 3);
  ASSERT_TRUE(driver.Tap(Button("SkipButton")));
  EXPECT_EQ(OpenAlert(), Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_SKIP"));
  EXPECT_EQ(Parts(), (Strings{"progress", "skip"})) << "rebuilt at once, still waiting until the yes";
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  EXPECT_EQ(Hard(), 3);
  EXPECT_EQ(Unlocks().GetUnlockState(UnlockID::UL_City_ParkGate), UnlockState::Finished);
  // The skip changes the model. The window picks up the finished state in its refresh on the next
  // frame.
  Frame();
  EXPECT_EQ(Parts(), (Strings{"complete"}));
  // The timer armed for the wait fires into nothing.
  Pass(120);
  // The 120 seconds run well past the 59.9 that were left, so the original end of the wait has
  // come and gone: no change of state and no second charge.
  EXPECT_EQ(Unlocks().GetUnlockState(UnlockID::UL_City_ParkGate), UnlockState::Finished);
  EXPECT_EQ(Hard(), 3);
}

TEST_F(UnlockWindowTest, AnUnlockCompletedElsewhereWhileOpenStaysAsShownUntilTheWindowIsShownAgain) {
  Start();
  Unlocks().StartUnlock(UnlockID::UL_Park_Labyrinth);
  Open(UnlockID::UL_Park_Labyrinth);
  ASSERT_EQ(Parts(), (Strings{"progress", "skip"}));
  // Takes the unlock to Complete behind the window's back. The frames that follow refresh a
  // running wait but do not switch to this state.
  Unlocks().ForceCompleteUnlock(UnlockID::UL_Park_Labyrinth);
  Frame(3);
  EXPECT_EQ(Parts(), (Strings{"progress", "skip"}));
  // Only a new show reads the state again, hence the hide and the second opening.
  Root().Hide(ui::GuiPanelID::Unlock);
  Open(UnlockID::UL_Park_Labyrinth);
  EXPECT_EQ(Parts(), Strings{}) << "Complete: name and picture only";
  EXPECT_EQ(TextOf(UnlockView()._unlockNameLabel), "name_UL_Park_Labyrinth");
}

TEST_F(UnlockWindowTest, AZeroMinuteUnlockStartedFromTheWindowLeavesOneTextEntryAndTheCompleteButton) {
  Start();
  Open(UnlockID::UL_City_SkatePark);
  // With no price, no requirement and no wait, the tap goes straight to the complete button:
  // neither the clock nor a timer is moved, and the progress look is never seen.
  ASSERT_TRUE(driver.Tap(Button("StartButton")));
  EXPECT_EQ(Parts(), (Strings{"complete"}));
  const auto quests = Get<QuestsModel>().Quests();
  // Asserted first because front() needs an entry. One entry, not two, must remain, although start
  // and finish fall together; it carries the text given in the design.
  ASSERT_EQ(quests.size(), 1u);
  EXPECT_EQ(quests.front()->GetId(), "UL_City_SkatePark");
  EXPECT_EQ(quests.front()->GetQuestType(), QuestType::TextDescription);
  EXPECT_EQ(quests.front()->GetQuestDescription(), "Skate away");
}

TEST_F(UnlockWindowTest, NothingOrAnUnknownUnlockInIntTempKeepsTheLastContent) {
  Start();
  Open(UnlockID::UL_City_ParkGate);
  Root().Hide(ui::GuiPanelID::Unlock);
  // Zero stands for no request and passes silently. The bus stop is a valid id that this test
  // never designed, so the lookup fails and logs one error.
  struct Case {
    int intTemp;
    const char* error;
  };
  for (const Case& c : {Case{0, nullptr}, Case{static_cast<int>(core::ToInt(UnlockID::UL_Forest_BusStop)),
                                               "Can't find requested location unlock by id!"}}) {
    log.Clear();
    // Set by hand because Open takes an UnlockID, while these cases need the raw number, zero
    // included.
    Root().IntTemp(c.intTemp);
    Root().Show(ui::GuiPanelID::Unlock);
    Frame();
    EXPECT_TRUE(IsActive(kUnlock)) << c.intTemp;
    EXPECT_EQ(TextOf(UnlockView()._unlockNameLabel), "name_UL_City_ParkGate") << c.intTemp;
    // The park gate's look from the first opening is still there. No cards are held, so that look
    // is the greyed one.
    EXPECT_EQ(Parts(), (Strings{"greyed", "greyed price", "info"})) << c.intTemp;
    EXPECT_EQ(Faults(), c.error ? Strings{c.error} : Strings{}) << c.intTemp;
    Root().Hide(ui::GuiPanelID::Unlock);
  }
}

TEST_F(UnlockWindowTest, AGroupSlotOpensTheCollectableInfoAndSaysOnceWhenThereIsNoneWhileAnItemSlotOpensNothing) {
  Start();
  Open(UnlockID::UL_City_ParkGate);
  const std::string owlSlot = std::string(kUnlock) + "/Window/Requirements/Requirement1";
  const std::string plankSlot = std::string(kUnlock) + "/Window/Requirements/Requirement2";
  const std::string emptySlot = std::string(kUnlock) + "/Window/Requirements/Requirement3";
  // Two taps on the owl slot, one line in the log: the notice is written once, not per tap.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(driver.Tap(owlSlot));
  ASSERT_TRUE(driver.Tap(plankSlot));
  // The gate has two requirements, so the third slot is empty. Its button still takes the tap, but
  // there is nothing behind it to open.
  ASSERT_TRUE(driver.Tap(emptySlot));
  EXPECT_EQ(
      Logged(LogLevel::Info, "[Unlocks] CollectableInfoMediator is not built yet: a requirement button does nothing"),
      1u);

  // Registered long after the window was built and after taps that found nothing, so the mediator
  // must be looked up at the tap and the earlier miss must not be remembered.
  auto info = std::make_shared<ui::testing::RecordingCollectableInfo>();
  container.RegisterInstance<collecting::ICollectableInfoMediator>(info);
  ASSERT_TRUE(driver.Tap(owlSlot));
  ASSERT_TRUE(driver.Tap(plankSlot));
  ASSERT_TRUE(driver.Tap(emptySlot));
  // Just the group's name arrives. The plank and the empty slot have none, so they ask for nothing
  // even now.
  EXPECT_EQ(info->shown, (Strings{"owl"}));
}

// A plain test that builds the fixture itself, because the templates have to be left out in its
// constructor.
TEST(UnlockWindowBuildTest, WithoutItsTemplateTheWindowIsOneErrorAndItsShowOnlyLogs) {
  testing::UnlockWindowsFixture fixture(false);
  fixture.StartInterface();
  EXPECT_EQ(fixture.Logged(LogLevel::Error, "[UnlockMediator] No window template UnlockAreaWindow"), 1u);
  EXPECT_EQ(fixture.Get<UnlockMediator>().GetView(), nullptr);
  // Clearing the log sets the build error aside. What follows is the single line from the show;
  // the hide adds none, and the currency panel is never borrowed.
  fixture.log.Clear();
  fixture.Open(UnlockID::UL_City_ParkGate);
  fixture.Root().Hide(ui::GuiPanelID::Unlock);
  EXPECT_EQ(fixture.Faults(), (Strings{"[UnlockMediator] The window was not built: nothing to show"}));
  EXPECT_TRUE(fixture.hud->Take().empty());
}

}  // namespace
}  // namespace progress
