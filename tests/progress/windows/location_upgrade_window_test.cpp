// The upgrade window over its packaged template: the level gauge, the next level offered with its price,
// time and cards, the one-upgrade-at-a-time rule of its start, a level built through the window, and the
// complete look of an upgrade with nothing left to build.

#include "progress/windows/location_upgrade_mediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "app/scenes/time_to_string_converter.h"
#include "tests/progress/windows/unlock_windows_fixture.h"

namespace progress {
namespace {

using ID = LocationUpgradeID;
using engine::LogLevel;
using Strings = std::vector<std::string>;

// The fountain of five level entries, the attic of four, the bridge of one, the tree of two; the gate as an
// unlock that may wait alongside.
class LocationUpgradeWindowTest : public ::testing::Test, protected testing::UnlockWindowsFixture {
 protected:
  // Entry 0 of each upgrade is the unbuilt state, so an upgrade has one level fewer to build than
  // it has entries: the fountain four, the attic three, the bridge none. The coins in the tests
  // below are counted down from the 500 set here.
  LocationUpgradeWindowTest() {
    groups->CollectibleGroups = {
        scenarios::testing::Group("owl", app::CollectibleGroupType::Familiars, {"owl_1", "owl_2"})};
    DesignUpgrade(ID::UP_City_SquareFontain,
                  {{}, {10, 1, ""}, {20, 2, ""}, {30, 45, "", {{"owl", 2}, {"plank", 1}}}, {40, 4, ""}});
    DesignUpgrade(ID::UP_Attic_Attic, {{}, {0, 1, "a1"}, {0, 1, "a2"}, {0, 1, "a3"}});
    DesignUpgrade(ID::UP_Park_BridgeToCity, {{}});
    DesignUpgrade(ID::UP_Attic_ChristmasTree, {{}, {5, 3, ""}});
    DesignUnlock(app::UnlockID::UL_City_ParkGate, 0, 30);
    Wallet(500, 30);
  }

  // Names the parts that are visible, in the order of this list, so one comparison also catches a
  // part that should be hidden. The start button and the price each have a greyed twin that takes
  // their place when the level can't be afforded.
  Strings Parts() {
    LocationUpgradeMainView& v = UpgradeView();
    return Shown({{"start", Node(v._locationUpgradeStartButton)},
                  {"greyed", v._disabledUnlockStartButton.Get()},
                  {"price", v._requirementCurrencySoftTexture.Get()},
                  {"greyed price", v._disabledRequirementCurrencySoftTexture.Get()},
                  {"progress", v._progressBarPanel.Get()},
                  {"skip", Node(v._skipWaitingButton)},
                  {"complete", Node(v._locationUpgradeCompleteButton)}});
  }
  // An unset reference gives null here and is not dereferenced.
  template <class T>
  static engine::Node* Node(const engine::Ref<T>& part) {
    return part ? &part->GetNode() : nullptr;
  }
  float Gauge() { return UpgradeView()._radialProgress->GetFillAmount(); }
  std::string Button(const char* name) { return std::string(kUpgrade) + "/Window/" + name; }
  // Raises the upgrade by that many levels from where it stands; it does not set the level. Two
  // calls for the same upgrade in one test add up.
  void AtLevel(ID id, std::int32_t level) {
    for (std::int32_t i = 0; i < level; ++i) Upgrades().ForceIncreaseLocationUpgrade(id);
  }
};

TEST_F(LocationUpgradeWindowTest, TheTemplateIsBuiltHiddenIntoItsSlotWithItsGaugeAndLendsTheCurrencyPanel) {
  StartInterface();
  // The streamed front() is evaluated only when the check fails, so an empty list is never read.
  EXPECT_TRUE(Faults().empty()) << Faults().front();
  ASSERT_NE(Get<LocationUpgradeMediator>().GetView(), nullptr);
  EXPECT_FALSE(IsActive(kUpgrade));
  // The window's parent is its slot, and the slot's place among its siblings equals the panel id's
  // number.
  EXPECT_EQ(Find(kUpgrade)->GetTransform().GetParent()->GetSiblingIndex(),
            static_cast<int>(ui::GuiPanelID::LocationUpgrade));
  LocationUpgradeMainView& v = UpgradeView();
  EXPECT_EQ(v._requirementSlots.size(), 3u);
  EXPECT_EQ(v._requirementButtons.size(), 3u);
  EXPECT_TRUE(v._radialProgress && v._locationUpgradeNameLabel && v._closeButton && v._faderButton);
  Get<UnlockQuestsMediator>();
  // Taking empties the record of HUD calls, so the next check sees only what the opening caused.
  hud->Take();
  Open(ID::UP_City_SquareFontain);
  EXPECT_EQ(hud->Take(), (Strings{"currency on LocationUpgradeWindow"}));
  ASSERT_TRUE(driver.Tap(Button("Close")));
  EXPECT_FALSE(IsActive(kUpgrade));
  EXPECT_EQ(hud->Take(), (Strings{"currency off none"}));
}

TEST_F(LocationUpgradeWindowTest, TheGaugeShowsTheLevelBuiltAndTheWindowOffersTheNextEntry) {
  Start();
  AtLevel(ID::UP_City_SquareFontain, 2);
  Open(ID::UP_City_SquareFontain);
  LocationUpgradeMainView& v = UpgradeView();
  // Two of the four levels are built.
  EXPECT_FLOAT_EQ(Gauge(), 0.5f);
  EXPECT_EQ(TextOf(v._locationUpgradeNameLabel), "name_UP_City_SquareFontain");
  // Entry 3: 30 coins, 45 minutes, two owls and a plank, none of them held.
  EXPECT_EQ(Parts(), (Strings{"greyed", "greyed price"}));
  EXPECT_EQ(TextOf(v._disabledRequirementTimeLabel), app::TimeToStringConverter::SecondsToString(45 * 60));
  EXPECT_EQ(TextOf(v._disabledRequirementCurrencySoftLabel), "30");
  // Each slot reads held/needed first. The owls are a group, so two of owl_2 alone fill it below.
  EXPECT_EQ(Slots(v), (Strings{"0/2 0", "0/1 0"}));
  items->Inventory().Add("owl_2", 2);
  items->Inventory().Add("plank", 1);
  // Opening again without hiding first must refresh the cards, the price and the button.
  Open(ID::UP_City_SquareFontain);
  EXPECT_EQ(Parts(), (Strings{"start", "price"}));
  EXPECT_TRUE(v._locationUpgradeStartButton->GetInteractable());
  EXPECT_EQ(TextOf(v._requirementCurrencySoftLabel), "30");
  EXPECT_EQ(Slots(v), (Strings{"2/2 1 done", "1/1 1 done"}));

  struct Case {
    ID id;
    std::int32_t level;
    float gauge;
  };
  // The gauge is the level over the entries less one, so the attic at level 1 shows 1/3. The
  // bridge has a single entry, which would mean dividing by zero, and shows full. The attic's
  // cases build on each other through AtLevel, which works because the first adds nothing.
  for (const Case& c : {Case{ID::UP_Attic_Attic, 0, 0.f}, Case{ID::UP_Attic_Attic, 1, 1.f / 3.f},
                        Case{ID::UP_Park_BridgeToCity, 0, 1.f}}) {
    Root().Hide(ui::GuiPanelID::LocationUpgrade);
    AtLevel(c.id, c.level);
    Open(c.id);
    EXPECT_FLOAT_EQ(Gauge(), c.gauge) << core::EnumToString(c.id) << " at " << c.level;
  }
}

TEST_F(LocationUpgradeWindowTest, AnotherUpgradeWaitingBlocksTheStartWithTheAlertWhileAWaitingUnlockDoesNot) {
  Start();
  // The gate costs nothing and waits 30 minutes, so it is still waiting through the whole tree
  // upgrade that follows.
  Get<UnlocksModel>().StartUnlock(app::UnlockID::UL_City_ParkGate);
  ASSERT_EQ(Get<UnlocksModel>().GetUnlockState(app::UnlockID::UL_City_ParkGate), UnlockState::InProgress);
  Open(ID::UP_Attic_ChristmasTree);
  ASSERT_TRUE(driver.Tap(Button("StartButton")));
  EXPECT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_Attic_ChristmasTree), LocationUpgradeState::InProgress);
  EXPECT_EQ(Soft(), 495);
  // One second past the tree's three minutes. It is then Finished but not completed, which still
  // counts as busy for other upgrades.
  Pass(3 * 60 + 1);
  ASSERT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_Attic_ChristmasTree), LocationUpgradeState::Finished);
  Root().Hide(ui::GuiPanelID::LocationUpgrade);

  // The tree waits for its completion: the fountain's first level is refused, affordable as it is.
  Open(ID::UP_City_SquareFontain);
  // The window offers the start as usual; the one-at-a-time rule is applied only when the button
  // is tapped.
  ASSERT_EQ(Parts(), (Strings{"start", "price"}));
  ASSERT_TRUE(driver.Tap(Button("StartButton")));
  EXPECT_EQ(OpenAlert(), Text(LocationUpgradeMainView::kUpgradeInProgressText));
  EXPECT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_City_SquareFontain), LocationUpgradeState::Ready);
  EXPECT_EQ(Soft(), 495);

  // Too few coins comes first: the low-coins alert.
  ASSERT_TRUE(driver.Tap(AlertButton("OneButton")));
  // Five coins are below the fountain's 10, and the tree still blocks as well, so both refusals
  // apply and the alert shows which is checked first.
  Wallet(5, 30);
  ASSERT_TRUE(driver.Tap(Button("StartButton")));
  EXPECT_EQ(OpenAlert(), Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWCOINS"));
}

TEST_F(LocationUpgradeWindowTest, ALevelBuiltThroughTheWindowWaitsSwitchesToCompleteAndClosesOneLevelUp) {
  Start();
  Open(ID::UP_City_SquareFontain);
  ASSERT_TRUE(driver.Tap(Button("StartButton")));
  EXPECT_EQ(Soft(), 490);
  EXPECT_EQ(Parts(), (Strings{"progress", "skip"}));
  LocationUpgradeMainView& v = UpgradeView();
  EXPECT_EQ(TextOf(v._skipWaitingPriceLabel), std::to_string(app::ProjectSettingsDB::GetHardCountBySeconds(60)));
  // Half of the first level's 60 seconds.
  Pass(30);
  EXPECT_FLOAT_EQ(v._progressBar->GetValue(), 0.5f);
  EXPECT_EQ(TextOf(v._progressTimeLeftLabel), app::TimeToStringConverter::SecondsToString(30));
  // 60.1 seconds in total, just past the end. The open window has to switch by itself, without
  // being opened again.
  Pass(30.1);
  EXPECT_EQ(Parts(), (Strings{"complete"}));
  ASSERT_TRUE(driver.Tap(Button("CompleteButton")));
  EXPECT_FALSE(IsActive(kUpgrade));
  EXPECT_EQ(Upgrades().GetLocationUpgradeCurrentLevel(ID::UP_City_SquareFontain), 1);
  EXPECT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_City_SquareFontain), LocationUpgradeState::Ready);
  Open(ID::UP_City_SquareFontain);
  // One of four levels. The price below is that of entry 2, as entry 1 is now built.
  EXPECT_FLOAT_EQ(Gauge(), 0.25f);
  EXPECT_EQ(TextOf(v._requirementCurrencySoftLabel), "20") << "the next level is offered";
}

TEST_F(LocationUpgradeWindowTest, ASkipIsPaidAfterTheYesWithThePriceOfTheSecondsLeftAndRefusedOneGemShort) {
  Start();
  Open(ID::UP_City_SquareFontain);
  ASSERT_TRUE(driver.Tap(Button("StartButton")));
  // 39.5 seconds are left, and the price counts the 39 whole ones.
  Pass(20.5);
  const std::int32_t price = app::ProjectSettingsDB::GetHardCountBySeconds(39);
  ASSERT_GT(price, 0);
  // The soft balance is given as it already stands after the 10 coins of the start, so only the
  // gems change.
  Wallet(490, price - 1);
  ASSERT_TRUE(driver.Tap(Button("SkipButton")));
  EXPECT_EQ(OpenAlert(), Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_LOWGEMS"));
  ASSERT_TRUE(driver.Tap(AlertButton("CloseButton")));
  EXPECT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_City_SquareFontain), LocationUpgradeState::InProgress);
  Wallet(490, price);
  ASSERT_TRUE(driver.Tap(Button("SkipButton")));
  EXPECT_EQ(OpenAlert(), Text("SCRIPTABLE_TEXTDB_TEXT_ALERT_SKIP"));
  // The skip button only asks; the gems are taken and the wait ends with this confirmation.
  ASSERT_TRUE(driver.Tap(AlertButton("ConfirmButton")));
  EXPECT_EQ(Hard(), 0);
  EXPECT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_City_SquareFontain), LocationUpgradeState::Finished);
  // A frame runs before the parts are read, so that the window has had its update after the skip.
  Frame();
  EXPECT_EQ(Parts(), (Strings{"complete"}));
}

TEST_F(LocationUpgradeWindowTest, AnUpgradeWithNothingLeftToBuildShowsNameAndPictureAndAFullGaugeOnly) {
  Start();
  // Three raises reach the last of the four entries. The state is still Ready there, as for an
  // upgrade that can be built, so the window can't tell from the state alone that nothing is left.
  Upgrades().ForceIncreaseLocationUpgrade(ID::UP_Attic_Attic);
  Upgrades().ForceIncreaseLocationUpgrade(ID::UP_Attic_Attic);
  Upgrades().ForceIncreaseLocationUpgrade(ID::UP_Attic_Attic);
  ASSERT_EQ(Upgrades().GetLocationUpgradeState(ID::UP_Attic_Attic), LocationUpgradeState::Ready);
  ASSERT_EQ(Upgrades().GetLocationUpgradeCurrentLevel(ID::UP_Attic_Attic), 3);
  Open(ID::UP_Attic_Attic);
  EXPECT_EQ(Parts(), Strings{});
  EXPECT_EQ(Slots(UpgradeView()), Strings{});
  EXPECT_FLOAT_EQ(Gauge(), 1.f);
  EXPECT_EQ(TextOf(UpgradeView()._locationUpgradeNameLabel), "name_UP_Attic_Attic");

  Root().Hide(ui::GuiPanelID::LocationUpgrade);
  // The same look reached by the other route, in one call and on an upgrade whose entries have
  // prices and cards: none of them may show.
  Upgrades().ForceMaximizeLocationUpgrade(ID::UP_City_SquareFontain);
  Open(ID::UP_City_SquareFontain);
  EXPECT_EQ(Parts(), Strings{});
  EXPECT_FLOAT_EQ(Gauge(), 1.f);
}

}  // namespace
}  // namespace progress
