/*
 * Logs each opened address and appends it to one process-wide list, which Opened exposes by
 * reference and Clear empties.
 */
#include "engine/url_handler.h"

#include "engine/log.h"

namespace engine {
namespace {

std::vector<std::string>& OpenedUrls() {
  static std::vector<std::string> urls;
  return urls;
}

}  // namespace

void UrlHandler::Open(std::string_view url) {
  Log::Info("[Application] OpenURL " + std::string(url));
  // Duplicates are kept, in call order.
  OpenedUrls().emplace_back(url);
}

const std::vector<std::string>& UrlHandler::Opened() { return OpenedUrls(); }

void UrlHandler::Clear() { OpenedUrls().clear(); }

}  // namespace engine
