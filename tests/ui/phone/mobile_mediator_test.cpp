// The phone window over the packaged templates: built hidden into its slot, its clock in the device's zone,
// the buttons by the saved switches, the markers, the currency panel's traffic with the home page and the
// options tab, the windows it opens directly and the neighbours that are not built yet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/date_time.h"
#include "engine/log.h"
#include "ui/phone/phone_fixture.h"

namespace ui {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// Tests arrange saved switches, links and neighbours before the start, because the phone reads
// them while it is being built. Currency() returns the panel requests recorded since it was last
// read and empties the record, so a bare call throws away what earlier steps sent.
class MobileMediatorTest : public ::testing::Test, protected testing::PhoneFixture {
 protected:
  // Subscribed before the start so that the start-up hide counts too.
  int hides = 0;
  void CountHides() {
    Phone().OnHideWindow.Subscribe([this] { ++hides; });
  }
  bool Shown(const char* part) { return IsActive(Path(part)); }
};

TEST_F(MobileMediatorTest, TheStartBuildsThePhoneHiddenInItsSlotWithoutTouchingTheCurrencyPanel) {
  CountHides();
  Start();
  ASSERT_NE(Phone().View(), nullptr);
  // The slot is checked by position: the enumerator's numeric value must equal the slot's index
  // among its siblings, so reordering either the slots or GuiPanelID breaks this.
  EXPECT_EQ(PhoneView().GetNode().GetTransform().GetParent()->GetSiblingIndex(), static_cast<int>(GuiPanelID::Mobile));
  EXPECT_FALSE(Phone().IsWindowActive());
  EXPECT_EQ(hides, 1) << "the start-up HideAll";
  EXPECT_TRUE(Currency().empty()) << "a phone that never showed gives no panel back";

  Phone().Show();
  EXPECT_TRUE(Phone().IsWindowActive());
  EXPECT_TRUE(Shown("Main"));
  EXPECT_EQ(Currency(), Strings{"currency on Mobile"});
  Phone().Hide();
  EXPECT_FALSE(Phone().IsWindowActive());
  EXPECT_EQ(Currency(), Strings{"currency off none"});
  // One from the start-up hide and one from the Hide just above; Show adds none.
  EXPECT_EQ(hides, 2);
}

TEST_F(MobileMediatorTest, HideRaisesOnHideWindowOnceAfterTheViewAndThePanelRequest) {
  Start();
  Phone().Show();
  // Drops the request that Show made. Without this the handler below would count two requests
  // instead of one.
  hud->Take();
  std::vector<std::string> seen;
  // The handler samples the state at the instant the event fires. The single entry therefore
  // proves three things together: one raise, a view already closed, and a panel request already
  // sent.
  Phone().OnHideWindow.Subscribe([&] {
    seen.push_back(std::string(Phone().IsWindowActive() ? "open" : "closed") + " after " +
                   std::to_string(hud->calls.size()) + " request");
  });
  Phone().Hide();
  EXPECT_EQ(seen, Strings{"closed after 1 request"});
}

// The offset can move the date as well as the hour. 22:30 UTC on 3 February at +3 is 01:30 on the
// 4th, and 01:09 UTC on 1 January 2025 at -2 is 23:09 on 31 December 2024. Dates read day, month,
// year.
TEST_F(MobileMediatorTest, TheClockShowsTheGameClockInTheDevicesZone) {
  const struct {
    core::DateTime utc;
    int offsetHours;
    const char* time;
    const char* date;
  } cases[] = {
      {core::DateTime(2025, 2, 3, 4, 5, 0, core::DateTimeKind::Utc), 3, "07:05", "03/02/2025"},
      {core::DateTime(2025, 2, 3, 22, 30, 0, core::DateTimeKind::Utc), 3, "01:30", "04/02/2025"},
      {core::DateTime(2025, 1, 1, 1, 9, 0, core::DateTimeKind::Utc), -2, "23:09", "31/12/2024"},
      {core::DateTime(2024, 2, 29, 12, 0, 0, core::DateTimeKind::Utc), 0, "12:00", "29/02/2024"},
  };
  Start();
  Phone().Show();
  for (const auto& c : cases) {
    // The clock is replaced for one pass of the loop. The labels are rewritten during a frame, so
    // Frame has to run while this object is still alive.
    core::ScopedDeviceClock clock(c.utc, core::TimeSpan::FromHours(c.offsetHours));
    Frame();
    EXPECT_EQ(Label("Main/Time"), c.time) << c.utc.ToIsoString();
    EXPECT_EQ(Label("Main/Date"), c.date) << c.utc.ToIsoString();
  }
}

TEST_F(MobileMediatorTest, TheClockStandsStillWhileThePhoneIsClosed) {
  Start();
  Phone().Show();
  Frame();
  // This is the fixture's own device clock, which the steps below move on by ten minutes and then
  // by one.
  EXPECT_EQ(Label("Main/Time"), "07:05");
  Phone().Hide();
  deviceClock.Advance(core::TimeSpan::FromMinutes(10));
  Frame();
  EXPECT_EQ(Label("Main/Time"), "07:05");
  Phone().Show();
  // No frame runs between Show and this check, so Show itself must refresh the label. Otherwise
  // the player would see the stale 07:05 for a moment.
  EXPECT_EQ(Label("Main/Time"), "07:15") << "right when it opens";
  deviceClock.Advance(core::TimeSpan::FromMinutes(1));
  Frame();
  EXPECT_EQ(Label("Main/Time"), "07:16");
}

TEST_F(MobileMediatorTest, EachSavedSwitchShowsItsButtonAndUnknownSwitchesAreStoredOff) {
  const struct {
    GuiControlID id;
    const char* button;
  } table[] = {
      {GuiControlID::FamiliarpediaButton, "Main/Encyclopedia"}, {GuiControlID::InventoryButton, "Main/Inventory"},
      {GuiControlID::MessagesButton, "Main/Messages"},          {GuiControlID::QuestsButton, "Main/Quests"},
      {GuiControlID::DailyQuestsButton, "Main/DailyQuests"},    {GuiControlID::MapButton, "Main/Map"},
      {GuiControlID::AchievementsMobileButton, "Main/Achievements"},
  };
  // Only the map has a saved value. The other six switches are missing from the state, and the
  // loop below expects them to be present as false once the phone is up.
  State().GuiControlsState[GuiControlID::MapButton] = true;
  Start();
  Phone().Show();
  for (const auto& row : table) {
    const bool stored = row.id == GuiControlID::MapButton;
    EXPECT_EQ(Shown(row.button), stored) << row.button;
    // An ASSERT, because the lookup with at on the next line needs the key to exist.
    ASSERT_TRUE(State().GuiControlsState.contains(row.id)) << row.button << " is stored";
    EXPECT_EQ(State().GuiControlsState.at(row.id), stored) << row.button;
  }
  // These parts have no row in the table, so they must be visible even while six of the seven
  // switches are off.
  for (const char* always : {"Main/Bank", "Main/Close", "Backdrop", "Main/Settings", "Main/Friends"})
    EXPECT_TRUE(Shown(always)) << always;

  // No frame runs after a switch changes, so the button has to follow within the call. Each pass
  // ends with its switch off, which also turns the map off and leaves all seven hidden.
  for (const auto& row : table) {
    Controls().SetGuiControlState(row.id, true);
    EXPECT_TRUE(Shown(row.button)) << row.button << " at once";
    Controls().SetGuiControlState(row.id, false);
    EXPECT_FALSE(Shown(row.button)) << row.button;
  }
  // Switches of other controls leave every button as it is.
  Controls().SetGuiControlState(GuiControlID::MessagesButton, true);
  // Messages is the only button on at this point, so a handler that applied a foreign switch to it
  // would be caught by hiding it.
  for (GuiControlID other : {GuiControlID::MobileButton, GuiControlID::MagicControl, GuiControlID::AtticExitButton})
    Controls().SetGuiControlState(other, false);
  EXPECT_TRUE(Shown("Main/Messages"));
  EXPECT_TRUE(Shown("Main/Bank"));
}

// Phases and weathers can be combined as flags, but the markers compare the whole value. Morning |
// Night equals neither phase, so no time marker lights up, where a bit test would light both; Rain
// | Clear likewise shows no rain.
TEST_F(MobileMediatorTest, TheMarkersFollowTheLightPhaseAndTheWeatherByEquality) {
  const struct {
    app::LightCycle phase;
    app::Weather weather;
    const char* on;
  } cases[] = {
      {app::LightCycle::Morning, app::Weather::Rain, "Morning Rain"},
      {app::LightCycle::Morning, app::Weather::Clear, "Morning"},
      {app::LightCycle::Afternoon, app::Weather::Clear, "Afternoon"},
      {app::LightCycle::Evening, app::Weather::Rain, "Evening Rain"},
      {app::LightCycle::Night, app::Weather::Clear, "Night"},
      // Not a phase of its own: no time-of-day marker.
      {app::LightCycle::Morning | app::LightCycle::Night, app::Weather::Rain | app::Weather::Clear, ""},
  };
  // Names are joined in the fixed order of this list, so expected strings put the time of day
  // first and Rain last. ActiveSelf reads the marker's own flag, which is needed because the phone
  // is never shown in this test.
  auto markersOn = [this] {
    std::string on;
    for (const char* marker : {"Morning", "Afternoon", "Evening", "Night", "Rain"})
      if (Find(Path("Main/Markers/") + marker)->ActiveSelf()) on += (on.empty() ? "" : " ") + std::string(marker);
    return on;
  };
  // Set before the start, so the first check covers the values read while building rather than
  // those delivered by a later change.
  dayLight->LightCycle(app::LightCycle::Night);
  nature->Weather(app::Weather::Rain);
  Start();
  EXPECT_EQ(markersOn(), "Night Rain") << "as built";
  for (const auto& c : cases) {
    dayLight->LightCycle(c.phase);
    nature->Weather(c.weather);
    EXPECT_EQ(markersOn(), c.on);
  }
  // A change of weather alone keeps the time of day.
  dayLight->LightCycle(app::LightCycle::Morning);
  // The last case left Rain | Clear. Passing through Clear first makes the following Rain a plain
  // change of weather with the phase untouched.
  nature->Weather(app::Weather::Clear);
  nature->Weather(app::Weather::Rain);
  EXPECT_EQ(markersOn(), "Morning Rain");
}

TEST_F(MobileMediatorTest, ATabTakesThePanelOffThePhoneAndItsBackButtonBringsBothBack) {
  Start();
  Phone().Show();
  Frame();
  EXPECT_EQ(Currency(), Strings{"currency on Mobile"});
  ASSERT_TRUE(driver.Tap(Path("Main/Settings")));
  EXPECT_FALSE(Shown("Main"));
  EXPECT_TRUE(Shown("Options"));
  EXPECT_TRUE(PhoneView().IsTabOpen());
  // Opening a tab sends the same request as closing the phone, although the window itself stays
  // active.
  EXPECT_EQ(Currency(), Strings{"currency off none"});

  ASSERT_TRUE(driver.Tap(Path("Options/Back")));
  EXPECT_TRUE(Shown("Main"));
  EXPECT_FALSE(Shown("Options"));
  EXPECT_EQ(Currency(), Strings{"currency on Mobile"});
  EXPECT_TRUE(Phone().IsWindowActive());
}

TEST_F(MobileMediatorTest, APhoneClosedOverATabOpensOnItsHomePageAndLeavesTheHudItsPanel) {
  const struct {
    const char* how;
    // The closings are plain function pointers, so they capture nothing and reach the running test
    // through the parameter. A failed ASSERT inside one leaves only that lambda, and the checks
    // after the call still run.
    void (*close)(testing::PhoneFixture&);
  } closings[] = {
      {"backdrop", [](testing::PhoneFixture& f) { ASSERT_TRUE(f.driver.Tap(f.Path("Backdrop"))); }},
      {"teleport video", [](testing::PhoneFixture& f) { f.magic->teleportStarted.Raise(); }},
      {"registry", [](testing::PhoneFixture& f) { f.Root().Hide(GuiPanelID::Mobile); }},
  };
  // Has to come before Start: the phone looks for the teleport's owner as it is built, and without
  // it the teleport video would not close the phone.
  AddNeighbours();
  CountHides();
  Start();
  for (const auto& closing : closings) {
    Phone().Show();
    Frame();
    ASSERT_TRUE(driver.Tap(Path("Main/Settings")));
    ASSERT_TRUE(Shown("Options")) << closing.how;
    // Discards the requests made by opening the phone and then the tab, so the check after closing
    // sees only what the closing sent.
    Currency();
    hides = 0;
    closing.close(*this);
    EXPECT_FALSE(Phone().IsWindowActive()) << closing.how;
    EXPECT_EQ(hides, 1) << closing.how;
    EXPECT_TRUE(Currency().empty()) << closing.how << ": the tab already gave the panel back";

    // The return to the home page is checked on the next opening, after each way of closing in
    // turn.
    Phone().Show();
    EXPECT_TRUE(Shown("Main")) << closing.how;
    EXPECT_FALSE(Shown("Options")) << closing.how;
    EXPECT_FALSE(PhoneView().IsTabOpen()) << closing.how;
    EXPECT_EQ(Currency(), Strings{"currency on Mobile"}) << closing.how;
    Phone().Hide();
    Currency();
  }
}

TEST_F(MobileMediatorTest, TheBackKeyClosesTheOpenTabFirstAndThenThePhone) {
  Start();
  Phone().Show();
  Frame();
  ASSERT_TRUE(driver.Tap(Path("Main/Settings")));
  driver.Back();
  EXPECT_TRUE(Shown("Main"));
  EXPECT_FALSE(Shown("Options"));
  EXPECT_TRUE(Phone().IsWindowActive());
  driver.Back();
  EXPECT_FALSE(Phone().IsWindowActive());
  // Home page, tab, home page, closed: the record is read once at the end, so it shows the whole
  // alternation and that neither back press sent an extra request.
  EXPECT_EQ(Currency(),
            (Strings{"currency on Mobile", "currency off none", "currency on Mobile", "currency off none"}));
}

TEST_F(MobileMediatorTest, TheButtonsOpenTheirWindowsDirectlyOverThePhone) {
  AddNeighbours();
  // These four buttons are hidden unless their switch is saved as on. Bank and Friends have no
  // switch and can be tapped without one.
  for (GuiControlID id : {GuiControlID::FamiliarpediaButton, GuiControlID::AchievementsMobileButton,
                          GuiControlID::MapButton, GuiControlID::InventoryButton})
    State().GuiControlsState[id] = true;
  Start();
  std::vector<GuiPanelID> announced;
  // The list must stay empty to the end, which shows that the phone opens these windows directly
  // and not through the root's panel announcements.
  Root().GuiPanelShown().Subscribe([&](GuiPanelID id) { announced.push_back(id); });
  Phone().Show();
  Frame();
  for (const char* button : {"Main/Bank", "Main/Encyclopedia", "Main/Achievements", "Main/Map", "Main/Friends"})
    ASSERT_TRUE(driver.Tap(Path(button))) << button;
  // Five taps give four calls in the order tapped; Friends records nothing.
  EXPECT_EQ(calls, (Strings{"bank", "encyclopedia", "achievements", "map"}));
  EXPECT_TRUE(Phone().IsWindowActive());

  Currency();
  ASSERT_TRUE(driver.Tap(Path("Main/Inventory")));
  EXPECT_TRUE(View().GetNode().ActiveInHierarchy());
  EXPECT_TRUE(Phone().IsWindowActive()) << "the phone stays underneath";
  // A single request hands the panel from the phone to the inventory, with no "currency off" in
  // between.
  EXPECT_EQ(Currency(), Strings{"currency on Inventory"});
  EXPECT_TRUE(announced.empty());
}

TEST_F(MobileMediatorTest, TheBanksHideGivesThePanelBackOnlyToAPhoneOpenOnItsHomePage) {
  const struct {
    const char* state;
    void (*arrange)(testing::PhoneFixture&);
    bool pushed;
  } cases[] = {
      {"home page", [](testing::PhoneFixture& f) { f.Phone().Show(); }, true},
      {"tab open",
       [](testing::PhoneFixture& f) {
         f.Phone().Show();
         f.PhoneView().ClickMobilePanel(&f.Options());
       },
       false},
      {"closed", [](testing::PhoneFixture&) {}, false},
  };
  AddNeighbours();
  Start();
  for (const auto& c : cases) {
    c.arrange(*this);
    Currency();
    // Stands in for the bank window closing. The phone has to judge its own state at that moment,
    // since the event carries no word of it.
    bank->hidden.Raise();
    EXPECT_EQ(Currency(), c.pushed ? Strings{"currency on Mobile"} : Strings{}) << c.state;
    // Also run for the case that never opened the phone. It brings each pass back to a closed
    // phone with no tab, and the read after it empties the record.
    Phone().Hide();
    Currency();
  }
}

TEST_F(MobileMediatorTest, AbsentNeighboursAreReportedOncePerRunAndTheirButtonsDoNothingElse) {
  State().GuiControlsState[GuiControlID::FamiliarpediaButton] = true;
  State().GuiControlsState[GuiControlID::AchievementsMobileButton] = true;
  StartInterface();
  EXPECT_EQ(
      Logged(LogLevel::Info, "[Phone] MagicMediator is not built yet: the teleport video does not close the phone"),
      1u);
  EXPECT_EQ(Logged(LogLevel::Info, "[Phone] BankMediator is not built yet: opening the bank does nothing"), 1u)
      << "looked for when the phone is built";
  Phone().Show();
  Frame();
  // Two rounds, because a message written on each tap would be counted twice below. The bank's
  // line was already logged at the start, so its taps must add nothing.
  for (int round = 0; round < 2; ++round)
    for (const char* button : {"Main/Bank", "Main/Encyclopedia", "Main/Achievements"})
      ASSERT_TRUE(driver.Tap(Path(button))) << button;
  for (const char* line : {"[Phone] BankMediator is not built yet: opening the bank does nothing",
                           "[Phone] EncyclopediaMediator is not built yet: opening the encyclopedia does nothing",
                           "[Phone] AchievementMediator is not built yet: opening the achievements does nothing"})
    EXPECT_EQ(Logged(LogLevel::Info, line), 1u) << line;
  EXPECT_TRUE(Phone().IsWindowActive());
  EXPECT_TRUE(Shown("Main"));
}

TEST_F(MobileMediatorTest, AMissingTemplateIsOneErrorAndShowOnlyLogs) {
  // Changed before the start, since that is when the template is looked up.
  provider->Mobile = app::NodeCacheLink("Prefabs/UI/NoSuchPhone");
  CountHides();
  StartInterface();
  EXPECT_EQ(Logged(LogLevel::Error, "[MobileMediator] No window template Mobile"), 1u);
  EXPECT_EQ(Phone().View(), nullptr);
  // Removes the build error, so the exact comparison below holds only the error that Show writes.
  log.Clear();
  Phone().Show();
  EXPECT_EQ(log.Messages(LogLevel::Error), Strings{"[MobileMediator] The window was not built: nothing to show"});
  EXPECT_FALSE(Phone().IsWindowActive());
  Phone().Hide();
  // Hide still raises its event without a view: once at the start and once here. No panel request
  // goes with it, because the phone never showed.
  EXPECT_EQ(hides, 2);
  EXPECT_TRUE(Currency().empty());
}

}  // namespace
}  // namespace ui
