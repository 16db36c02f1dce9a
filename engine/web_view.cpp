/*
 * Keeps the state of a web view that lives as a component on a named node. Load checks an address
 * and stores it without showing the view, while messages and close requests come in through
 * InjectMessage and RequestClose and go out to the event or the close handler. A request to close
 * hides the view but does not destroy it.
 */
#include "engine/web_view.h"

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

// The local file a "file://" address names, with any query or fragment cut off.
std::filesystem::path WebViewFilePath(std::string_view url) {
  std::string_view path = url.substr(kFileScheme.size());
  if (const std::size_t cut = path.find_first_of("?#"); cut != std::string_view::npos) path = path.substr(0, cut);
  return std::filesystem::path(std::string(path));
}

}  // namespace

WebView* WebView::FindOrCreate(World& world) {
  Node* node = world.FindNode(kNodeName);
  if (!node) node = world.CreateNode(kNodeName);
  if (auto* view = node->GetComponent<WebView>()) return view;
  return node->AddComponent<WebView>();
}

bool WebView::Load(std::string_view url) {
  const bool local = url.starts_with(kFileScheme);
  const std::filesystem::path file = local ? WebViewFilePath(url) : std::filesystem::path();
  if (!local || !file.is_absolute() || !FileSystem::IsInsidePersistentFolder(file) || !FileSystem::IsFile(file)) {
    Log::Error("[WebView] Refused to load " + FileSystem::Quote(url) +
               ": only a page mirrored into the persistent data folder is shown");
    return false;
  }
  url_ = std::string(url);
  return true;
}

void WebView::Destroy() {
  // The node goes later, so the view must read as hidden from now on.
  shown_ = false;
  GetNode().GetWorld().Destroy(GetNode());
}

void WebView::RemoveShouldCloseHandler(const Delegate<bool()>& handler) {
  if (shouldClose_ == handler) shouldClose_ = nullptr;
}

std::optional<std::string> WebView::MessagePath(std::string_view link) {
  const std::size_t scheme = link.find("://");
  std::string_view rest = scheme == std::string_view::npos ? link : link.substr(scheme + 3);
  if (const std::size_t query = rest.find('?'); query != std::string_view::npos) rest = rest.substr(0, query);
  while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return std::nullopt;
  return std::string(rest);
}

void WebView::InjectMessage(std::string_view link) { MessageReceived.Raise(MessagePath(link)); }

bool WebView::RequestClose() {
  // A copy: the handler may remove itself or destroy the view while it runs.
  const Delegate<bool()> handler = shouldClose_;
  const bool close = handler ? handler() : true;
  if (close) shown_ = false;
  return close;
}

}  // namespace engine
