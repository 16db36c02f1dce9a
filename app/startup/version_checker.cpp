/*
 * Fetches the store version in two downloads, the second of which depends on the text of the
 * first. ChekVersion starts the first; Update polls it, validates the address it holds, starts the
 * page download and later parses that page. Each check that is not interrupted ends in one Result,
 * raised either by Fail or with the parsed version. A slot is emptied as soon as its download has
 * ended, so the two pointers also tell whether a check is running.
 */
#include "app/startup/version_checker.h"

#include <cctype>

#include "core/text.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace app {
namespace {

// The cast is needed because isspace is undefined for negative values, which bytes above 127 have
// where char is signed.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

void VersionChecker::ChekVersion(const std::string& path) {
  // Drops an earlier check first, so its downloads cannot report into the new one.
  Interrupt();
  // An address the downloader refuses ends at once; it is still reported through Update, a frame later.
  _firstDownload = engine::HttpRequest::Get(path + _androidUrlFile, limits_);
  // Update does nothing until the frame count has passed this: a check started on frame 100 is
  // first polled on frame 101.
  requestFrame_ = GetEngine().GetTime().frameCount;
}

void VersionChecker::Interrupt() {
  if (_firstDownload) _firstDownload->Abort();
  if (_secondDownload) _secondDownload->Abort();
  _firstDownload.reset();
  _secondDownload.reset();
}

// Listeners get only false and an empty version; the reason goes to the log alone.
void VersionChecker::Fail(const std::string& error) {
  engine::Log::Error(error);
  Result(false, std::string());
}

std::shared_ptr<engine::HttpRequest> VersionChecker::TakeSucceeded(std::shared_ptr<engine::HttpRequest>& slot) {
  if (!slot || !slot->IsDone()) return nullptr;
  // The slot is emptied before Fail raises Result, so a handler that starts a new check from there
  // does not lose its new download.
  auto download = std::move(slot);
  slot.reset();
  if (!download->GetError().empty()) {
    Fail(download->GetError());
    return nullptr;
  }
  return download;
}

void VersionChecker::Update() {
  if (GetEngine().GetTime().frameCount <= requestFrame_) return;
  if (const auto download = TakeSucceeded(_firstDownload)) {
    const auto storeUrl = ReadStoreUrl(download->GetText());
    if (!storeUrl) {
      Fail("[Version checker]: Bad store address in " + download->GetUrl());
      return;
    }
    // The page is polled from the next Update on, since this branch excludes the other.
    _secondDownload = engine::HttpRequest::Get(*storeUrl, limits_);
  } else if (const auto page = TakeSucceeded(_secondDownload)) {
    const ParseResult parsed = ParsePage(page->GetText());
    Result(parsed.success, parsed.version);
  }
}

VersionChecker::ParseResult VersionChecker::ParsePage(std::string_view page) {
  const std::size_t marker = page.find(VersionMarker);
  if (marker == std::string_view::npos) return {};
  // Blanks before the version are skipped, then the word runs to the next blank: after the marker,
  // " 1.4.2 " yields "1.4.2".
  std::size_t end = marker + std::string_view(VersionMarker).size();
  while (end < page.size() && IsBlank(page[end])) ++end;
  const std::size_t wordStart = end;
  while (end < page.size() && !IsBlank(page[end])) ++end;
  // Only blanks followed the marker, so there is no version to return.
  if (end == wordStart) return {};
  const std::string_view match = page.substr(marker + std::string_view(VersionMarker).size(),
                                             end - (marker + std::string_view(VersionMarker).size()));
  bool digitDot = false;
  // The bound keeps match[i + 1] inside the text. "1.4" passes at its first character, while "14"
  // has no dot and is returned with success false.
  for (std::size_t i = 0; i + 1 < match.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(match[i])) && match[i + 1] == '.') digitDot = true;
  }
  return {digitDot, std::string(core::TrimWhiteSpace(match))};
}

std::optional<std::string> VersionChecker::ReadStoreUrl(std::string_view text) {
  const std::string_view url = core::TrimWhiteSpace(text);
  if (url.empty() || url.size() > MaxStoreUrlLength) return std::nullopt;
  for (char c : url) {
    // The cast keeps bytes above 127 from comparing as negative, which would refuse them as
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  }
  if (!engine::HttpRequest::IsHttpUrl(url)) return std::nullopt;
  return std::string(url);
}

}  // namespace app
