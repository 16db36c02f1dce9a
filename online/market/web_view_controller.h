#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/web_view.h"

namespace online {

// Runs the market's full-screen web view. It shows only pages of the mirror folder; the page's links to
// other apps arrive as messages ("close" or an app id) and open the app's store page through the URL
// handler; ordinary links are neither followed nor opened outside. Main thread only.
class WebViewController : public engine::Behaviour {
 public:
  // The folder whose pages may be shown (the mirror folder).
  void SetAllowedFolder(std::filesystem::path folder) { allowedFolder_ = std::move(folder); }

  // Creates the web view on first use, loads the page and shows it at once.
  void Show(const std::string& url);
  // Removes the handlers, hides the view, destroys its node and forgets it.
  void CloseWebView();
  void OpenMarketURL(const std::string& id);
  void OnClickOnLink(const std::string& url) { OpenMarketURL(url); }

  void OnReceivedMessage(const std::optional<std::string>& path);
  bool OnWebViewShouldClose();

  engine::WebView* View() const { return _webView.Get(); }
  // "market://details?id=<id>".
  static std::string createMarketURL(std::string_view id);
  // A reverse-domain app id: a letter, then letters, digits and "_", then one or more ".part".
  static bool IsAcceptedAppId(std::string_view id);

 protected:
  void OnDestroy() override { CloseWebView(); }

 private:
  void InitWebView();
  bool IsAllowedPage(const std::string& url) const;

  engine::Ref<engine::WebView> _webView;
  std::filesystem::path allowedFolder_;
};

}  // namespace online
