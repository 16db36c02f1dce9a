#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/event.h"

namespace engine {

class World;

// Distances from the screen's edges, in points.
struct WebViewInsets {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool operator==(const WebViewInsets&) const = default;
};

// The embedded web view, headless: it keeps what it was told (insets, toolbar, spinner, how links open, the
// loaded address, shown or hidden) for tests to read, and tests play the page's side by injecting message
// links and close requests. It loads only pages mirrored into the persistent data folder: a "file://" address
// of an existing file inside that folder; any other address is refused with an error line and nothing loads.
// Main thread only.
class WebView : public Component {
 public:
  static constexpr const char* kNodeName = "WebView";
  // The web view on the scene's node "WebView", that node created when there is none.
  static WebView* FindOrCreate(World& world);

  void SetInsets(WebViewInsets insets) { insets_ = insets; }
  void SetToolbar(bool shown) { toolbar_ = shown; }
  void SetSpinner(bool whileLoading) { spinner_ = whileLoading; }
  void SetOpenLinksExternally(bool external) { linksExternal_ = external; }
  // Whether the address was accepted; a refused one leaves the previous page.
  bool Load(std::string_view url);
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  // Destroys the web view's node (at the end of the frame, as every destroy).
  void Destroy();

  const std::string& Url() const { return url_; }
  bool IsShown() const { return shown_; }
  const WebViewInsets& Insets() const { return insets_; }
  bool HasToolbar() const { return toolbar_; }
  bool HasSpinner() const { return spinner_; }
  bool OpensLinksExternally() const { return linksExternal_; }

  // A link the page sent to the game ("<scheme>://<path>[?<query>]"): the path, absent when it has none.
  Event<const std::optional<std::string>&> MessageReceived;
  // Asked when the user wants to close the page (the back key); true lets it close.
  void SetShouldCloseHandler(Delegate<bool()> handler) { shouldClose_ = std::move(handler); }
  // Removes the handler when it is the one set.
  void RemoveShouldCloseHandler(const Delegate<bool()>& handler);

  // Test side: the page sends a message link; the user asks to close (the answer; a yes hides the view).
  void InjectMessage(std::string_view link);
  bool RequestClose();

  // The path of a message link, as MessageReceived carries it.
  static std::optional<std::string> MessagePath(std::string_view link);

 private:
  WebViewInsets insets_;
  bool toolbar_ = true;
  bool spinner_ = false;
  bool linksExternal_ = false;
  bool shown_ = false;
  std::string url_;
  Delegate<bool()> shouldClose_;
};

}  // namespace engine
