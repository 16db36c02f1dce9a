#include "app/startup/version_checker.h"

#include <cctype>

#include "engine/log.h"

namespace app {
namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void VersionChecker::ChekVersion(const std::string& path) {
  Interrupt();
  // An address the downloader refuses still reports through Update, a frame later.
  _firstDownload = engine::HttpRequest::Get(path + _androidUrlFile, limits_);
}

void VersionChecker::Interrupt() {
  if (_firstDownload) _firstDownload->Abort();
  if (_secondDownload) _secondDownload->Abort();
  _firstDownload.reset();
  _secondDownload.reset();
}

void VersionChecker::Fail(const std::string& error) {
  engine::Log::Error(error);
  Result(false, std::string());
}

void VersionChecker::Update() {
  if (_firstDownload && _firstDownload->IsDone()) {
    const auto download = std::move(_firstDownload);
    _firstDownload.reset();
    if (!download->GetError().empty()) {
      Fail(download->GetError());
      return;
    }
    const auto storeUrl = ReadStoreUrl(download->GetText());
    if (!storeUrl) {
      Fail("[Version checker]: Bad store address in " + download->GetUrl());
      return;
    }
    _secondDownload = engine::HttpRequest::Get(*storeUrl, limits_);
    return;
  }
  if (_secondDownload && _secondDownload->IsDone()) {
    const auto download = std::move(_secondDownload);
    _secondDownload.reset();
    if (!download->GetError().empty()) {
      Fail(download->GetError());
      return;
    }
    const ParseResult parsed = ParsePage(download->GetText());
    Result(parsed.success, parsed.version);
  }
}

VersionChecker::ParseResult VersionChecker::ParsePage(std::string_view page) {
  const std::size_t marker = page.find(VersionMarker);
  if (marker == std::string_view::npos) return {};
  std::size_t end = marker + std::string_view(VersionMarker).size();
  while (end < page.size() && IsBlank(page[end])) ++end;
  const std::size_t wordStart = end;
  while (end < page.size() && !IsBlank(page[end])) ++end;
  if (end == wordStart) return {};
  const std::string_view match = page.substr(marker + std::string_view(VersionMarker).size(),
                                             end - (marker + std::string_view(VersionMarker).size()));
  bool digitDot = false;
  for (std::size_t i = 0; i + 1 < match.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(match[i])) && match[i + 1] == '.') digitDot = true;
  }
  return {digitDot, std::string(Trim(match))};
}

std::optional<std::string> VersionChecker::ReadStoreUrl(std::string_view text) {
  const std::string_view url = Trim(text);
  if (url.empty() || url.size() > MaxStoreUrlLength) return std::nullopt;
  for (char c : url) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  }
  if (!engine::HttpRequest::IsHttpUrl(url)) return std::nullopt;
  return std::string(url);
}

}  // namespace app
