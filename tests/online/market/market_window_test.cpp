// The market window: readiness, the parental gate before the page, the page's messages, the close request,
// and a pause and resume, over a complete local mirror (the market server left unset).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/localization/device_locale.h"
#include "core/di/container.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scoped_persistent_folder.h"
#include "engine/temp_folder.h"
#include "engine/url_handler.h"
#include "engine/web_view.h"
#include "engine/world.h"
#include "online/i_parent_control_mediator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "online/market/button_test_market.h"
#include "online/market/manifest.h"
#include "online/market/market_controller.h"
#include "online/market/web_view_controller.h"

namespace online {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Answers the age check inside CheckAge itself, before the call returns, so a test can look for
// the view straight after ShowMarket without running a frame. The answer starts as no; a test that
// wants the page sets it to true first, and `asked` tells a refused gate from one that was never
// reached.
class AnsweringGate final : public IParentControlMediator {
 public:
  void CheckAge(std::function<void(bool)> callback) override {
    ++asked;
    callback(answer);
  }
  bool answer = false;
  int asked = 0;
};

class MarketWindowTest : public ::testing::Test {
 protected:
  // The opened URLs are kept in static state, so they are cleared on both sides of each test. The
  // gate goes into the container here, before Create hands that container to the controller.
  void SetUp() override {
    engine::UrlHandler::Clear();
    container->RegisterInstance<IParentControlMediator, AnsweringGate>(gate);
  }
  void TearDown() override { engine::UrlHandler::Clear(); }

  // Lays down a manifest and both files it names. Tests that need a ready market call this before
  // Create, because with no server set nothing can be fetched afterwards.
  void MirrorComplete() {
    fs::create_directories(mirror);
    // The manifest maps each file name to a number. Each temporary stream closes at the end of its
    // statement, so the content is on disk before the next line runs.
    std::ofstream(mirror / "android_files.json") << "{\"android_index.html\":1,\"promo.png\":1}";
    std::ofstream(mirror / "android_index.html") << "<html></html>";
    std::ofstream(mirror / "promo.png") << "PNG";
  }
  // Builds the controller under its parent node, then runs one frame, so the start-up log lines
  // and the readiness can be checked as soon as this returns.
  MarketController& Create() {
    engine::Node* singletons = world.CreateNode("Singletones");
    engine::Node* node = world.CreateNode("MarketController", singletons);
    // The node stays inactive until Container is assigned, so whatever runs on activation already
    // finds it.
    node->SetActive(false);
    market = node->AddComponent<MarketController>();
    market->Container = container;
    node->SetActive(true);
    engine.RunFrames(1, 0.033f);
    return *market;
  }
  // Searches the world by node name on each call instead of keeping a pointer, so it gives null
  // once the view's node has been destroyed.
  engine::WebView* View() const {
    engine::Node* node = world.FindNode(engine::WebView::kNodeName);
    return node ? node->GetComponent<engine::WebView>() : nullptr;
  }
  std::string Page() const { return "file://" + (mirror / "android_index.html").string(); }

  // Member order matters: the persistent folder is built from this path and `world` refers into
  // `engine`. Destruction runs in reverse, so the engine goes before the log capture and the
  // folder it uses.
  engine::TempFolder data;
  testing_support::ScopedPersistentFolder persistent{data.Path()};
  app::ScopedDeviceLocale english{app::SystemLanguage::English, "GB", "en"};
  // The last part has to agree with the English device locale set above. This is only a path; the
  // directory does not exist until MirrorComplete creates it.
  fs::path mirror = data.Path() / "MarketV3" / "English";
  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();
  std::shared_ptr<core::di::Container> container = std::make_shared<core::di::Container>();
  std::shared_ptr<AnsweringGate> gate = std::make_shared<AnsweringGate>();
  // Null until Create runs; the component belongs to its node, not to the fixture.
  MarketController* market = nullptr;
};

TEST_F(MarketWindowTest, NotReadyOpensNeitherTheGateNorAPage) {
  Create();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] No market server is set: the market stays off"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] successfully inited: False"));
  EXPECT_FALSE(market->IsReadyToShowMarket());
  // The readiness check comes before the gate: an unready market logs an error and returns, so the
  // gate's count stays at zero.
  market->ShowMarket();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Market] is not ready"));
  EXPECT_EQ(gate->asked, 0);
  EXPECT_EQ(View(), nullptr);
}

TEST_F(MarketWindowTest, OnlyTheGatesYesShowsTheMirroredPage) {
  MirrorComplete();
  Create();
  ASSERT_TRUE(market->IsReadyToShowMarket());
  market->ShowMarket();
  EXPECT_EQ(gate->asked, 1);
  EXPECT_EQ(View(), nullptr) << "a no opens nothing";

  // The earlier no is not remembered: the same controller goes back to the gate and now gets a
  // yes.
  gate->answer = true;
  market->ShowMarket();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->Url(), Page());
  EXPECT_TRUE(View()->IsShown());
  EXPECT_FALSE(View()->HasToolbar());
  EXPECT_TRUE(View()->HasSpinner());
  EXPECT_FALSE(View()->OpensLinksExternally());
  EXPECT_EQ(View()->Insets(), engine::WebViewInsets{});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] parental control passed"));
}

TEST_F(MarketWindowTest, AnAbsentGateAnswersNo) {
  MirrorComplete();
  // A fresh container drops the gate registered in SetUp. It must be swapped before Create, which
  // copies the pointer into the controller.
  container = std::make_shared<core::di::Container>();
  Create();
  market->ShowMarket();
  EXPECT_EQ(View(), nullptr);
}

TEST_F(MarketWindowTest, ThePagesMessagesOpenOnlyStorePagesOfAppIds) {
  MirrorComplete();
  Create();
  gate->answer = true;
  market->ShowMarket();
  ASSERT_NE(View(), nullptr);

  // An accepted message becomes a store link whose id is the text after the scheme, with any query
  // cut off, so `?x=1` disappears. Refused are an empty text, a path, a single segment, a segment
  // starting with a digit, and an `&` that would otherwise add a second parameter to the store
  // link.
  struct Case {
    const char* link;
    const char* opened;  // empty: nothing
  } cases[] = {
      {"uniwebview://com.example.app", "market://details?id=com.example.app"},
      {"uniwebview://com.example.app?x=1", "market://details?id=com.example.app"},
      {"uniwebview://", ""},
      {"uniwebview://../x", ""},
      {"uniwebview://com", ""},
      {"uniwebview://1com.example", ""},
      {"uniwebview://com.example.app&id=evil", ""},
      {"uniwebview://javascript:alert(1)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // Both records are emptied for each row, so the checks below see only what this message
    // caused.
    engine::UrlHandler::Clear();
    log.Clear();
    View()->InjectMessage(c.link);
    EXPECT_EQ(engine::UrlHandler::Opened(), c.opened[0] ? Strings{c.opened} : Strings{});
    // Refusal and opening exclude each other: the warning must appear exactly when the row expects
    // no URL.
    EXPECT_EQ(log.ContainsSubstring(LogLevel::Warning, "[Market] Message refused"), c.opened[0] == '\0');
    ASSERT_NE(View(), nullptr) << "the window stays open";
  }
  // This depends on the table's order: the log was cleared before each row, so only the last row's
  // message is still there.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] Message: javascript:alert(1)"));

  engine::WebView* view = View();
  view->InjectMessage("uniwebview://close");
  // The controller lets go of the view at once, but the node itself lasts until the next frame,
  // hence the two separate checks.
  EXPECT_EQ(market->GetWebViewController()->View(), nullptr);
  engine.RunFrames(1, 0.033f);
  EXPECT_EQ(View(), nullptr) << "the view's node is destroyed";

  market->ShowMarket();
  ASSERT_NE(View(), nullptr) << "a new view after a close";
  EXPECT_TRUE(View()->RequestClose());
  engine.RunFrames(1, 0.033f);
  EXPECT_EQ(View(), nullptr);
}

TEST_F(MarketWindowTest, APauseHidesThePageAndTheResumeShowsItInANewView) {
  MirrorComplete();
  Create();
  gate->answer = true;
  market->ShowMarket();
  engine::WebView* first = View();
  ASSERT_NE(first, nullptr);
  engine.GetApplication().NotifyPause(true);
  engine.RunFrames(1, 0.033f);
  // The paused view's node is still alive after this frame, so reading through `first` is valid
  // here. After the resume the pointer is only compared, not followed.
  EXPECT_FALSE(first->IsShown());
  engine.GetApplication().NotifyPause(false);
  engine.RunFrames(1, 0.033f);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] reopened"));
  // Taken from the controller rather than by node name, so it is the view in use now.
  engine::WebView* second = market->GetWebViewController()->View();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Url(), Page());
  EXPECT_TRUE(second->IsShown());
}

TEST_F(MarketWindowTest, OnlyShowParentControlRaisesTheRequest) {
  MirrorComplete();
  Create();
  int raised = 0;
  // ShowMarket goes to the gate directly and leaves this event alone; only ShowParentControl
  // raises it, leaving the answer to a subscriber.
  market->NeedParentalControl += [&] { ++raised; };
  gate->answer = true;
  market->ShowMarket();
  EXPECT_EQ(raised, 0);
  market->ShowParentControl();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Market] showing parental control"));
}

TEST_F(MarketWindowTest, TheTestButtonTurnsGreenWhenReadyAndAnswersTheRequestWithTheGate) {
  MirrorComplete();
  Create();
  engine::Node* node = engine::ui::RectTransform::CreateNode("ButtonTestMarket");
  auto* image = node->AddComponent<engine::ui::Image>();
  // Starts white so that the green checked below can only have come from the button.
  image->SetColor({1.f, 1.f, 1.f, 1.f});
  // Inactive while both references are filled in, so the button does not start without them.
  node->SetActive(false);
  auto* button = node->AddComponent<ButtonTestMarket>();
  button->Button = engine::Ref<engine::ui::Image>::FromThis(image);
  button->MarketController = engine::Ref<MarketController>::FromThis(market);
  node->SetActive(true);
  engine.RunFrames(2, 0.033f);
  EXPECT_EQ(image->GetColor(), glm::vec4(0.f, 1.f, 0.f, 1.f));

  // The controller only raises its request here; the button, as subscriber, asks the gate and
  // opens the market on a yes. That is why the count reaches one although ShowMarket was not
  // called by the test.
  market->ShowParentControl();
  EXPECT_EQ(gate->asked, 1);
  EXPECT_EQ(View(), nullptr) << "the gate said no";
  gate->answer = true;
  market->ShowParentControl();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->Url(), Page());
}

// An id needs at least two segments joined by single dots, so `a.b` passes while `com`, `com.` and
// `com..app` fail. Digits and underscores are accepted later in a segment, but a leading
// underscore, a hyphen or a slash is refused.
TEST(MarketAppIdTest, ReverseDomainIdsOnly) {
  struct Case {
    const char* id;
    bool accepted;
  } cases[] = {{"com.example.app", true}, {"a.b", true},   {"com.Example_2.x9", true}, {"com", false},
               {"com.", false},           {".com", false}, {"com..app", false},        {"com.ex-ample", false},
               {"", false},               {"_a.b", false}, {"com.example/app", false}};
  for (const Case& c : cases) EXPECT_EQ(WebViewController::IsAcceptedAppId(c.id), c.accepted) << c.id;
}

}  // namespace
}  // namespace online
