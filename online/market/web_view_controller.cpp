/*
 * Checks what the web view may load and turns the page's messages into actions. Show refuses a
 * page outside the allowed folder and otherwise creates and wires up the view when none is held.
 * Messages come back through OnReceivedMessage, which closes the view, opens a store URL or logs a
 * refusal. A close message and the view's own close request both end in CloseWebView, which undoes
 * what InitWebView attached.
 */
#include "online/market/web_view_controller.h"

#include "engine/delegate.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/url_handler.h"
#include "engine/world.h"
#include "online/market/market_name.h"

namespace online {
namespace {

bool WebViewIdHead(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool WebViewIdChar(char c) { return WebViewIdHead(c) || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

bool WebViewController::IsAcceptedAppId(std::string_view id) {
  if (id.empty() || !WebViewIdHead(id.front())) return false;
  std::size_t i = 1;
  while (i < id.size() && WebViewIdChar(id[i])) ++i;
  // Each pass consumes a dot and a non-empty part: "com.example.game" counts 2, "game" counts 0
  // and is refused, and "com..game" fails at the empty part. Later parts may begin with a digit or
  // "_", unlike the first.
  int parts = 0;
  while (i < id.size()) {
    if (id[i] != '.') return false;
    const std::size_t start = ++i;
    while (i < id.size() && WebViewIdChar(id[i])) ++i;
    if (i == start) return false;
    ++parts;
  }
  return parts > 0;
}

std::string WebViewController::createMarketURL(std::string_view id) {
  return "market://details?id=" + std::string(id);
}

bool WebViewController::IsAllowedPage(const std::string& url) const {
  // Until SetAllowedFolder has been called with a non-empty path, every page is refused.
  if (allowedFolder_.empty()) return false;
  const std::string folder = "file://" + allowedFolder_.string();
  // The added "/" keeps out siblings sharing the prefix: with folder "/data/market",
  // "/data/market2/a.html" does not match.
  return url == folder || url.starts_with(folder + "/");
}

void WebViewController::InitWebView() {
  engine::WebView* view = engine::WebView::FindOrCreate(GetNode().GetWorld());
  view->SetInsets({});
  view->SetToolbar(false);
  view->SetSpinner(true);
  view->SetOpenLinksExternally(false);
  view->MessageReceived += engine::MakeDelegate(this, &WebViewController::OnReceivedMessage);
  view->SetShouldCloseHandler(engine::MakeDelegate(this, &WebViewController::OnWebViewShouldClose));
  _webView = engine::Ref<engine::WebView>::FromThis(view);
}

void WebViewController::Show(const std::string& url) {
  if (!IsAllowedPage(url)) {
    engine::Log::Error("[Market] Page refused: " + MarketName::Escape(url));
    return;
  }
  // CloseWebView empties the reference, so the next Show builds a new view and attaches the
  // handlers again.
  if (!_webView.Get()) InitWebView();
  engine::WebView* view = _webView.Get();
  view->Load(url);
  view->Show();
}

void WebViewController::CloseWebView() {
  engine::WebView* view = _webView.Get();
  // Forgotten before the teardown, so a nested call to CloseWebView finds null and returns instead
  // of destroying the view twice.
  _webView = {};
  if (!view) return;
  view->MessageReceived -= engine::MakeDelegate(this, &WebViewController::OnReceivedMessage);
  view->RemoveShouldCloseHandler(engine::MakeDelegate(this, &WebViewController::OnWebViewShouldClose));
  view->Hide();
  view->Destroy();
}

void WebViewController::OpenMarketURL(const std::string& id) {
  const std::string url = createMarketURL(id);
  engine::Log::Info("[Market] Open market url: " + url);
  engine::UrlHandler::Open(url);
}

void WebViewController::OnReceivedMessage(const std::optional<std::string>& path) {
  engine::Log::Info("[Market] Message: " + (path ? MarketName::Escape(*path) : std::string("null")));
  if (path && *path == "close") {
    // "close" has no dot and so could not pass as an app id; the two commands cannot be confused.
    CloseWebView();
  } else if (path && IsAcceptedAppId(*path)) {
    OpenMarketURL(*path);
  } else {
    engine::Log::Warning("[Market] Message refused: " + (path ? MarketName::Escape(*path) : std::string("null")));
  }
}

bool WebViewController::OnWebViewShouldClose() {
  CloseWebView();
  return true;
}

}  // namespace online
