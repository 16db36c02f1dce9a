// The phone's options page over the packaged templates: the sound and music switches, the restore of
// purchases through the engine's store stand-in, the publisher's two addresses through the URL handler
// only, and the sign-in failure alerts by the device's reachability.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/network.h"
#include "engine/url_handler.h"
#include "ui/phone/phone_fixture.h"

namespace ui {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// Drives the phone's options page by taps on its nodes and by direct calls on its component, then
// checks the stored switches, the URLs opened, the warnings logged and the alert on screen. Each
// test goes through OpenOptions before it touches the page. A successful restore also needs
// StartStore, and its answer arrives with the next Frame, so the running state is checked before
// that Frame and the alert after it. Tables of cases share one page, so each pass clears what the
// last one left.
class MobileOptionsTest : public ::testing::Test, protected testing::PhoneFixture {
 protected:
  // The phone open on its options page.
  void OpenOptions() {
    Start();
    Phone().Show();
    Frame();
    // A failed ASSERT here leaves only this helper, not the test that called it, so later checks
    // would still run against a page that never opened.
    ASSERT_TRUE(driver.Tap(Path("Main/Settings")));
  }
  online::IInAppPurchases& Purchases() { return Get<online::IInAppPurchases>(); }
  void StartStore() {
    Purchases().Init();
    Frame();
  }
  bool AlertShown() { return IsActive(kAlertWindow); }
  void CloseAlert() { ASSERT_TRUE(driver.Tap(AlertButton("OneButton"))); }
  engine::ui::Toggle& Toggle(const char* name) { return *Find(Path(name))->GetComponent<engine::ui::Toggle>(); }
};

TEST_F(MobileOptionsTest, TheRestoreButtonIsHiddenAndTheOtherPartsAreThere) {
  OpenOptions();
  EXPECT_FALSE(IsActive(Path("Options/Restore")));
  for (const char* part : {"Options/Back", "Options/Sound", "Options/Music", "Options/Privacy", "Options/Report"})
    EXPECT_TRUE(IsActive(Path(part))) << part;
  EXPECT_TRUE(Options()._privacyPolicyUrl.empty());
  EXPECT_TRUE(Options()._supportMail.empty());
  EXPECT_TRUE(Errors(log).empty()) << Errors(log).front();
}

TEST_F(MobileOptionsTest, EachToggleChangeFlipsItsStoredSwitchAndThePageShowsTheStoredOnes) {
  // Stored before the page opens, so that the page has to turn its music toggle off by itself. If
  // that counted as a change, the handler would flip the stored false back to true.
  State().IsMusicEnabled = false;
  OpenOptions();
  EXPECT_TRUE(Toggle("Options/Sound").IsOn());
  EXPECT_FALSE(Toggle("Options/Music").IsOn()) << "set from the stored switch";
  EXPECT_FALSE(State().IsMusicEnabled) << "without flipping it";

  ASSERT_TRUE(driver.Tap(Path("Options/Sound")));
  EXPECT_FALSE(State().IsSoundEnabled);
  ASSERT_TRUE(driver.Tap(Path("Options/Sound")));
  EXPECT_TRUE(State().IsSoundEnabled) << "two changes give the switch back";
  ASSERT_TRUE(driver.Tap(Path("Options/Music")));
  EXPECT_TRUE(State().IsMusicEnabled);

  // Whatever the toggle says, a change flips the switch.
  Options().OnSwitchSoundButtonClick(true);
  // The switch was true and so was the argument: a handler that stored its argument would leave
  // true here, while a flip gives false.
  EXPECT_FALSE(State().IsSoundEnabled);
  State().IsSoundEnabled = true;
  ASSERT_TRUE(driver.Tap(Path("Options/Back")));
  ASSERT_TRUE(driver.Tap(Path("Main/Settings")));
  EXPECT_TRUE(Toggle("Options/Sound").IsOn());
  EXPECT_TRUE(Toggle("Options/Music").IsOn());
}

// The refused case comes first because the store, once started, stays started for the rest of the
// table. Its answer is true, which shows that the refusal comes from the store not being ready and
// not from its answer.
TEST_F(MobileOptionsTest, EachRestoreShowsTheLoaderThenItsOneAlert) {
  const struct {
    const char* name;
    bool storeReady;
    bool answer;
    const char* message;
    bool loaderWhileRunning;
  } cases[] = {
      {"refused: the store is not ready", false, true, "Could not restore your purchases.", false},
      {"success", true, true, "Your purchases have been restored.", true},
      {"second success", true, true, "Your purchases have been restored.", true},
      {"the store fails it", true, false, "Could not restore your purchases.", true},
  };
  OpenOptions();
  bool storeStarted = false;
  for (const auto& c : cases) {
    if (c.storeReady && !storeStarted) StartStore();
    storeStarted = storeStarted || c.storeReady;
    store.SetRestoreAnswer(c.answer);
    Options().RestorePurchases();
    EXPECT_EQ(LoaderShown(), c.loaderWhileRunning) << c.name;
    EXPECT_EQ(Options().IsRestoring(), c.loaderWhileRunning) << c.name;
    Frame();
    EXPECT_FALSE(LoaderShown()) << c.name;
    EXPECT_FALSE(Options().IsRestoring()) << c.name;
    ASSERT_TRUE(AlertShown()) << c.name;
    EXPECT_EQ(AlertMessage(), c.message) << c.name;
    // A listener left behind would be called again by the next restore, and the second success
    // could then be reported twice.
    EXPECT_EQ(Purchases().RestoreFinished().Count(), 0u) << c.name << ": listened to for that restore only";
    CloseAlert();
    Frame();
    EXPECT_FALSE(AlertShown()) << c.name;
  }
}

TEST_F(MobileOptionsTest, APressWhileARestoreRunsIsIgnored) {
  OpenOptions();
  StartStore();
  Options().RestorePurchases();
  // The second call must stop at the page: one listener stays subscribed, where a second
  // subscription would make the count 2 and answer one restore twice.
  Options().RestorePurchases();
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "Restore in progress"));
  EXPECT_EQ(Purchases().RestoreFinished().Count(), 1u);
  EXPECT_TRUE(LoaderShown());
  Frame();
  EXPECT_FALSE(LoaderShown());
  EXPECT_EQ(AlertMessage(), "Your purchases have been restored.");
}

// Only the https scheme passes, without line breaks and within a length limit. The two long rows
// lie on either side of that limit: 8 + 2040 = 2048 characters open, 24 + 2048 = 2072 are refused.
TEST_F(MobileOptionsTest, ThePrivacyPageOpensOnlyForAnHttpsAddress) {
  const struct {
    std::string address;
    bool opened;
  } cases[] = {
      {"https://example.invalid/privacy", true},
      {"http://x", false},
      {"javascript:x", false},
      {"file:///etc/passwd", false},
      {"https://example.invalid/\nprivacy", false},
      {"https://example.invalid/" + std::string(2048, 'a'), false},
      {"https://" + std::string(2040, 'a'), true},
  };
  OpenOptions();
  for (const auto& c : cases) {
    engine::UrlHandler::Clear();
    log.Clear();
    Options()._privacyPolicyUrl = c.address;
    ASSERT_TRUE(driver.Tap(Path("Options/Privacy")));
    EXPECT_EQ(engine::UrlHandler::Opened(), c.opened ? Strings{c.address} : Strings{}) << c.address.substr(0, 40);
    EXPECT_EQ(Logged(LogLevel::Warning, "[MobileOptions] Address refused"), c.opened ? 0u : 1u)
        << c.address.substr(0, 40);
  }
}

// A plain address has one @ with text on both sides. In a mailto link ? and & introduce header
// fields and %0A is an encoded line break, so such text could add recipients to the mail.
TEST_F(MobileOptionsTest, TheSupportMailOpensOnlyForAPlainAddress) {
  const struct {
    std::string address;
    bool opened;
  } cases[] = {
      {"help@example.invalid", true},
      {"first.last+phone_1@mail-host.example", true},
      {"help@example.invalid?bcc=a@b", false},
      {"help@example.invalid&cc=x", false},
      {"help%0Abcc@example.invalid", false},
      {"help@example.invalid\r\nBcc: x@y", false},
      {"help@@example.invalid", false},
      {"@example.invalid", false},
      {"help@", false},
      {"help", false},
      {"hélp@example.invalid", false},
  };
  OpenOptions();
  for (const auto& c : cases) {
    engine::UrlHandler::Clear();
    log.Clear();
    Options()._supportMail = c.address;
    ASSERT_TRUE(driver.Tap(Path("Options/Report")));
    EXPECT_EQ(engine::UrlHandler::Opened(), c.opened ? Strings{"mailto:" + c.address} : Strings{}) << c.address;
    EXPECT_EQ(Logged(LogLevel::Warning, "[MobileOptions] Address refused"), c.opened ? 0u : 1u) << c.address;
  }
}

// An empty address does not count as a refused one, so even the warning is absent. The fields stay
// as the template has them, which the first test shows to be empty.
TEST_F(MobileOptionsTest, EmptyAddressesOpenNothingAndLogNothing) {
  OpenOptions();
  ASSERT_TRUE(driver.Tap(Path("Options/Privacy")));
  ASSERT_TRUE(driver.Tap(Path("Options/Report")));
  EXPECT_TRUE(engine::UrlHandler::Opened().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(MobileOptionsTest, AFailedSignInNamesTheCauseByTheDevicesReachability) {
  const struct {
    engine::NetworkReachability reachability;
    const char* message;
  } cases[] = {
      {engine::NetworkReachability::NotReachable, "No connection to the server. Try again later."},
      {engine::NetworkReachability::ReachableViaCarrierDataNetwork, "Could not sign in. Try again later."},
      {engine::NetworkReachability::ReachableViaLocalAreaNetwork, "Could not sign in. Try again later."},
  };
  OpenOptions();
  for (const auto& c : cases) {
    // Lives until the end of the loop body, so the reachability holds while OnLoginFailed picks
    // its message and the frame shows it.
    engine::ScopedReachability reachability(c.reachability);
    Options().OnLoginFailed();
    Frame();
    EXPECT_EQ(AlertMessage(), c.message);
    CloseAlert();
  }
}

}  // namespace
}  // namespace ui
