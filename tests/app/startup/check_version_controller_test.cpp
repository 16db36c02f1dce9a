/*
 * Runs the version-check scene against an HTTP server on the loopback address. A scene file
 * written to a temporary folder joins a VersionChecker to a CheckVersionController; the checker
 * downloads an address file, then the page it names, and the tests read the outcome from the
 * window, the leaving flag, the log and the active scene. Start has to come before
 * WaitForDownloads, because it sets the component pointers. Downloads are waited for in real time
 * with zero-length frames, so game time moves only through Frames and the deadlines can be checked
 * frame by frame. The last two tests read the installed version without an engine.
 */
#include "app/startup/check_version_controller.h"

#include <chrono>

#include "app/startup/version_checker.h"
#include "app/startup/version_number.h"
#include "core/text.h"
#include "engine/loopback_http_server.h"
#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/url_handler.h"
#include "app/startup/startup_fixture.h"

namespace app {
namespace {

using engine::LogLevel;
using testing_support::LoopbackHttpServer;

// Binary-exact steps, so that the 0.5 s and time-out deadlines fall on known frames.
constexpr float kDt = 0.125f;

// The blanks around the version matter. The checker reads up to the next white space, so without
// the second blank the closing tag would become part of the version and the comparison would fail.
std::string Page(const std::string& version) {
  return "<html><div class=\"x\" itemprop=\"softwareVersion\"> " + version + " </div></html>";
}

class CheckVersionControllerTest : public StartupFixture {
 protected:
  CheckVersionControllerTest() {
    // The installed version, 1.4.2, is the one every store page below is compared with.
    Put("ShortVersion.txt", "Version: 1.4.2\n");
    PutEmptyScene("Next");
    // The list of opened addresses is static and outlives the fixture, so it is cleared at both
    // ends to keep one test's addresses out of the next.
    engine::UrlHandler::Clear();
  }
  ~CheckVersionControllerTest() override { engine::UrlHandler::Clear(); }

  // Loads "_CheckVersion" with the given version-check address and runs its first frame.
  void Start(const std::string& configPath, float timeOut = 5.f) {
    // The address and the time-out are pasted into the JSON as they are, so configPath must not
    // need escaping. A time-out of 1 becomes "1.000000", which is still a valid JSON number.
    Put("Scenes/_CheckVersion.scene", R"({"roots": [{"name": "CheckVersion", "components": [
        {"type": "VersionChecker"},
        {"type": "CheckVersionController", "fields": {"_checker": "CheckVersion", "_configPath": ")" +
                                              configPath + R"(",
          "_androidStoreUrl": "https://store.invalid/glimmerhold", "_window": "CheckVersion/UpdateWindow",
          "_root": "CheckVersion", "_timeOut": )" + std::to_string(timeOut) + R"(}}],
      "children": [{"name": "UpdateWindow", "children": [{"name": "OkButton", "components": [
        {"type": "Button"}]}]}]}]})");
    UseBuildList(R"(["Scenes/_CheckVersion", "Scenes/Next"])");
    ASSERT_TRUE(engine_.GetSceneLoader().LoadScene("_CheckVersion"));
    // A load takes effect at the next frame, so this single step both brings the scene in and runs
    // its first frame.
    Frames(1, kDt);
    ASSERT_EQ(ActiveScene(), "_CheckVersion");
    // Looked up again on every Start, because the table test loads the scene once per case. The
    // pointers belong to components of this scene, and the tests stop using them once "Next" is
    // active.
    controller_ = engine_.GetWorld().FindComponentOfType<CheckVersionController>();
    checker_ = engine_.GetWorld().FindComponentOfType<VersionChecker>();
    ASSERT_TRUE(controller_ && checker_);
  }

  // Frames without game time until the downloads have ended, bounded in real time.
  void WaitForDownloads() {
    // Network progress needs real time, while a step of 0 s leaves the time-out and the
    // half-second wait untouched. After ten seconds the loop gives up, so a stuck download fails
    // the assertion instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (checker_->IsRunning() && std::chrono::steady_clock::now() < deadline) engine_.Step(0.f);
    ASSERT_FALSE(checker_->IsRunning());
  }

  LoopbackHttpServer server_;
  CheckVersionController* controller_ = nullptr;
  VersionChecker* checker_ = nullptr;
};

TEST_F(CheckVersionControllerTest, TheWindowHidesOnCreation) {
  Start("");
  // Checked first, so that "not shown" below is said of a window that was really found through its
  // scene path.
  ASSERT_NE(controller_->_window.Get(), nullptr);
  EXPECT_FALSE(controller_->IsWindowShown());
}

TEST_F(CheckVersionControllerTest, ANewerStoreVersionShowsTheUpdateWindowAndStays) {
  // The address file ends in a line break on purpose; it has to be trimmed before the store page
  // can be requested.
  server_.Set("/CheckVersion/Android.txt", {200, server_.Url("/store") + "\n", false});
  server_.Set("/store", {200, Page("1.5.0"), false});
  Start(server_.Url("/"));
  WaitForDownloads();
  // 16 frames are 2 s, four times the half second after which the other outcomes leave, so a scene
  // still active here is staying and not merely late.
  Frames(16, kDt);
  EXPECT_TRUE(controller_->IsWindowShown());
  EXPECT_FALSE(controller_->IsLeaving());
  EXPECT_EQ(ActiveScene(), "_CheckVersion");
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Version checker]: StoreVersion 1.5.0"));
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Version checker]: AppVersion 1.4.2"));

  // The window's button is bound to OkButton.
  auto* button = engine_.GetWorld().FindComponentOfType<engine::ui::Button>();
  ASSERT_NE(button, nullptr);
  button->OnSubmit();
  // The whole list is compared, so the address is opened exactly once. It is the one from the
  // scene's _androidStoreUrl field, not the page address the server handed out.
  EXPECT_EQ(engine::UrlHandler::Opened(), (std::vector<std::string>{"https://store.invalid/glimmerhold"}));
  Frames(1, kDt);
  EXPECT_TRUE(engine_.GetApplication().HasQuit());
  EXPECT_EQ(engine_.GetWorld().FindNode("UpdateWindow"), nullptr);
}

TEST_F(CheckVersionControllerTest, EveryOtherOutcomeLeavesForTheNextScene) {
  struct Case {
    const char* what;
    LoopbackHttpServer::Route urlFile;  // "{store}" in the body stands for the store page's address
    LoopbackHttpServer::Route store;
    LogLevel level;
    const char* logged;
  };
  // The version stands at the front and is newer than 1.4.2, so accepting even a part of this page
  // would show the window. The 3 MiB of blanks behind it are what gets the page refused.
  const std::string big = Page("9.9.9") + std::string(3 * 1024 * 1024, ' ');
  const Case cases[] = {
      {"equal", {200, "{store}", false}, {200, Page("1.4.2"), false}, LogLevel::Info,
       "[Version checker]: StoreVersion 1.4.2"},
      {"older in the store", {200, "{store}", false}, {200, Page("1.4.1"), false}, LogLevel::Info,
       "[Version checker]: StoreVersion 1.4.1"},
      {"no marker", {200, "{store}", false}, {200, "<html>nothing here</html>", false}, LogLevel::Error,
       "***** [CheckVersionController] : ErrorToLoadVersion"},
      {"unparsable version", {200, "{store}", false},
       {200, "<i itemprop=\"softwareVersion\">1.4.2</div>", false}, LogLevel::Error,
       "***** [CheckVersionController] : Cannot compare versions '1.4.2' and '1.4.2</div>'"},
      {"absurd version", {200, "{store}", false}, {200, Page("1.99999999999"), false}, LogLevel::Error,
       "***** [CheckVersionController] : Cannot compare versions '1.4.2' and '1.99999999999'"},
      {"no address file", {404, "", false}, {200, Page("9.9.9"), false}, LogLevel::Info,
       "[Version checker]: FailedToLoad"},
      {"store page missing", {200, "{store}", false}, {500, "", false}, LogLevel::Info,
       "[Version checker]: FailedToLoad"},
      {"store address not http", {200, "file:///etc/passwd", false}, {200, Page("9.9.9"), false},
       LogLevel::Error, "[Version checker]: Bad store address"},
      {"oversize page", {200, "{store}", false}, {200, big, false}, LogLevel::Info,
       "[Version checker]: FailedToLoad"},
  };
  // Each case has its own server but shares the engine, so Start also replaces the "Next" scene
  // that the case before ended in.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackHttpServer server;
    LoopbackHttpServer::Route urlFile = c.urlFile;
    // The store address is known only once this case's server exists, so the table holds a
    // placeholder. Only a body equal to it is replaced; the file address passes through unchanged.
    if (urlFile.body == "{store}") urlFile.body = server.Url("/store");
    server.Set("/CheckVersion/Android.txt", urlFile);
    server.Set("/store", c.store);
    // Several cases expect the same message, so an uncleared log would let an earlier case satisfy
    // a later one.
    log_.Clear();
    Start(server.Url("/"));
    WaitForDownloads();
    EXPECT_TRUE(log_.ContainsSubstring(c.level, c.logged));
    EXPECT_FALSE(controller_->IsWindowShown());
    EXPECT_TRUE(controller_->IsLeaving());
    // Five frames are 0.625 s: the leave is due at 0.5 s, and the load needs one frame more.
    Frames(5, kDt);
    EXPECT_EQ(ActiveScene(), "Next");
  }
}

TEST_F(CheckVersionControllerTest, TheNextSceneLoadsHalfASecondAfterTheResult) {
  server_.Set("/CheckVersion/Android.txt", {200, server_.Url("/store"), false});
  server_.Set("/store", {200, Page("1.4.2"), false});
  Start(server_.Url("/"));
  WaitForDownloads();
  // The wait for the downloads added no game time, so the half second starts from the result and
  // is still running here.
  Frames(3, kDt);  // 0.375 s
  EXPECT_EQ(ActiveScene(), "_CheckVersion");
  EXPECT_NE(engine_.GetWorld().FindNode("CheckVersion"), nullptr);
  Frames(2, kDt);  // 0.625 s: the leave ran at 0.5 s and the load took effect at the next frame
  EXPECT_EQ(ActiveScene(), "Next");
}

TEST_F(CheckVersionControllerTest, NoAnswerInTimeInterruptsTheDownloadAndLeaves) {
  // No answer arrives for this route while the frames run, so only the controller's own time-out
  // can end the check.
  server_.Set("/CheckVersion/Android.txt", {200, "", true});
  Start(server_.Url("/"), 1.f);
  Frames(7, kDt);  // 0.875 s of waiting
  EXPECT_TRUE(checker_->IsRunning());
  EXPECT_FALSE(controller_->IsLeaving());
  Frames(2, kDt);  // the time-out at 1 s
  EXPECT_FALSE(checker_->IsRunning());
  EXPECT_TRUE(controller_->IsLeaving());
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "[Version checker]: TimeOut"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "***** [CheckVersionController] : Timeout"));
  // The half-second wait applies after a time-out too: the scene is still active three frames
  // after the checks above and has been replaced two frames later.
  Frames(3, kDt);
  EXPECT_EQ(ActiveScene(), "_CheckVersion");
  Frames(2, kDt);
  EXPECT_EQ(ActiveScene(), "Next");
  // The time-out is the only error; interrupting the download must not log a second one.
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
}

TEST_F(CheckVersionControllerTest, ServerDownGoesOn) {
  // A failed connection ends in the same controller error as a page without the marker, and
  // start-up still goes on.
  Start(LoopbackHttpServer::ClosedUrl());
  WaitForDownloads();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "***** [CheckVersionController] : ErrorToLoadVersion"));
  Frames(5, kDt);
  EXPECT_EQ(ActiveScene(), "Next");
}

TEST_F(CheckVersionControllerTest, AnEmptyAddressSendsNothingAndGoesOn) {
  Start("");
  // Nothing was started, so this test needs no wait for downloads.
  EXPECT_FALSE(checker_->IsRunning());
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Info, "No version-check address set"));
  Frames(5, kDt);
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_EQ(server_.RequestCount(), 0);
  // An unset address is an accepted setting: it is logged as information, not as an error.
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST(InstalledVersionTest, StripsEveryPrefixAndTrims) {
  engine::TempFolder folder;
  engine::ScopedResourceRoot root{folder.Path()};
  // A missing file gives an empty string. The second call then finds the new file, so the empty
  // result was not kept.
  EXPECT_EQ(CheckVersionController::InstalledVersion(), "");
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(folder.Path() / "ShortVersion.txt") << "  Version: 2.3.4\r\n";
  EXPECT_EQ(CheckVersionController::InstalledVersion(), "2.3.4");
}

TEST(InstalledVersionTest, ThePackagedShortVersionIsTheBuildsVersion) {
  // Reads the real assets of the source tree. "Version" and "ShortVersion" must be changed
  // together, and to a value with two to four numeric parts, or this test fails.
  const auto assets = std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets";
  engine::ScopedResourceRoot root{assets};
  const std::string version(core::TrimWhiteSpace(engine::Resources::LoadText("Version").value_or("")));
  EXPECT_NE(version, "");
  EXPECT_EQ(CheckVersionController::InstalledVersion(), version);
  EXPECT_TRUE(VersionNumber::Parse(version).has_value());
}

}  // namespace
}  // namespace app
