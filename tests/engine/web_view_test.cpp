/*
 * Exercises the web view's life on its node, the rule for which pages it loads, and its message
 * and close callbacks. The fixture lays out a persistent folder with one page in it and a second
 * page just outside, so a refusal can be told apart from a file that is not there. Destroying a
 * view hides it at once, but its node goes only with the next engine step.
 */
#include "engine/web_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scoped_persistent_folder.h"
#include "engine/temp_folder.h"
#include "engine/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class WebViewTest : public ::testing::Test {
 protected:
  WebViewTest() {
    fs::create_directories(data_ / "MarketV3" / "English");
    std::ofstream(data_ / "MarketV3" / "English" / "android_index.html") << "<html></html>";
    std::ofstream(folder_.Path() / "outside.html") << "<html></html>";
  }

  std::string IndexUrl() const { return "file://" + (data_ / "MarketV3" / "English" / "android_index.html").string(); }

  TempFolder folder_;
  // Built from folder_ and used by scoped_, so these three members must keep their order.
  fs::path data_ = folder_.Path() / "data";
  testing_support::ScopedPersistentFolder scoped_{data_};
  Engine engine_{std::make_unique<ManualClock>()};
};

TEST_F(WebViewTest, FoundByItsNodeNameOrCreatedAndDestroyedWithIt) {
  WebView* view = WebView::FindOrCreate(engine_.GetWorld());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetNode().GetName(), "WebView");
  EXPECT_EQ(WebView::FindOrCreate(engine_.GetWorld()), view) << "one view on the one node";

  view->Show();
  view->Destroy();
  EXPECT_FALSE(view->IsShown());
  // The view goes with its node in this step, so the old pointer is not used after it.
  engine_.Step(0.1f);
  EXPECT_EQ(engine_.GetWorld().FindNode("WebView"), nullptr);
  WebView* fresh = WebView::FindOrCreate(engine_.GetWorld());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Url(), "");
}

TEST_F(WebViewTest, LoadsOnlyMirroredPagesInThePersistentFolder) {
  WebView* view = WebView::FindOrCreate(engine_.GetWorld());
  EXPECT_TRUE(view->Load(IndexUrl()));
  EXPECT_EQ(view->Url(), IndexUrl());
  EXPECT_TRUE(view->Load(IndexUrl() + "?lang=en")) << "a query on an existing page";

  // Each entry breaks the rule in its own way: two other schemes, an existing file outside the
  // folder, the same file reached through "..", a missing file, a directory and a relative path.
  // Joining paths with / does not resolve the "..", so it reaches Load as written.
  const std::string refused[] = {
      "https://example.org/market",
      "javascript:alert(1)",
      "file://" + (folder_.Path() / "outside.html").string(),
      "file://" + (data_ / "MarketV3" / ".." / ".." / "outside.html").string(),
      "file://" + (data_ / "MarketV3" / "English" / "missing.html").string(),
      "file://" + (data_ / "MarketV3").string(),
      "file://relative/android_index.html",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    // A new capture for each address, so an error logged for an earlier one cannot satisfy the
    // check.
    LogCapture log;
    EXPECT_FALSE(view->Load(url));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[WebView] Refused to load"));
    EXPECT_EQ(view->Url(), IndexUrl() + "?lang=en") << "the previous page stays";
  }
}

TEST_F(WebViewTest, KeepsItsSettingsAndPassesMessagesAndCloseRequests) {
  WebView* view = WebView::FindOrCreate(engine_.GetWorld());
  view->SetInsets({0, 0, 0, 0});
  view->SetToolbar(false);
  view->SetSpinner(true);
  view->SetOpenLinksExternally(true);
  EXPECT_EQ(view->Insets(), (WebViewInsets{0, 0, 0, 0}));
  EXPECT_FALSE(view->HasToolbar());
  EXPECT_TRUE(view->HasSpinner());
  EXPECT_TRUE(view->OpensLinksExternally());

  std::vector<std::optional<std::string>> messages;
  view->MessageReceived.Subscribe([&](const std::optional<std::string>& path) { messages.push_back(path); });
  for (const char* link : {"app://close", "app://com.example.game?from=market", "app://", "app:///"})
    view->InjectMessage(link);
  EXPECT_EQ(messages, (std::vector<std::optional<std::string>>{"close", "com.example.game", std::nullopt,
                                                               std::nullopt}));

  view->Show();
  int asked = 0;
  Delegate<bool()> keepOpen = [&] { ++asked; return false; };
  view->SetShouldCloseHandler(keepOpen);
  // A handler that returns false vetoes the request, and the view stays shown.
  EXPECT_FALSE(view->RequestClose());
  EXPECT_TRUE(view->IsShown());

  // The usual handler closes the view from inside the request: it removes itself and destroys the node.
  Delegate<bool()> closeFromInside;
  // Captures the delegate by reference because it has to name itself when it asks to be removed.
  closeFromInside = [&] {
    ++asked;
    view->RemoveShouldCloseHandler(closeFromInside);
    view->Destroy();
    return true;
  };
  view->RemoveShouldCloseHandler(keepOpen);
  view->SetShouldCloseHandler(closeFromInside);
  EXPECT_TRUE(view->RequestClose());
  // One call for each handler: keepOpen was removed before the second request and did not run
  // again.
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(view->IsShown());
  engine_.Step(0.1f);
  EXPECT_EQ(engine_.GetWorld().FindNode("WebView"), nullptr);
}

TEST_F(WebViewTest, RemovingAnotherHandlerKeepsTheOneSet) {
  WebView* view = WebView::FindOrCreate(engine_.GetWorld());
  // The plus turns each lambda into a plain function pointer, so the two delegates hold different
  // functions that can be told apart on removal.
  Delegate<bool()> mine = +[] { return false; };
  Delegate<bool()> other = +[] { return true; };
  view->SetShouldCloseHandler(mine);
  view->RemoveShouldCloseHandler(other);
  EXPECT_FALSE(view->RequestClose());
  view->RemoveShouldCloseHandler(mine);
  EXPECT_TRUE(view->RequestClose()) << "with no handler the view closes";
}

}  // namespace
}  // namespace engine
