/*
 * Builds the FTP and content addresses of a language's market folder from three settings. Problem
 * should be consulted before the addresses are used, because the constructor and the Create
 * methods check nothing.
 */
#include "online/market/url_builder.h"

#include "app/localization/device_locale.h"
#include "engine/ftp_client.h"
#include "online/market/market_name.h"

namespace online {

UrlBuilder::UrlBuilder(std::string ftpRoot, std::string contentRoot, std::string applicationIdentifier)
    : ftpRoot_(std::move(ftpRoot)),
      contentRoot_(std::move(contentRoot)),
      applicationIdentifier_(std::move(applicationIdentifier)) {}

std::string UrlBuilder::LanguageName(app::SystemLanguage language) {
  if (language == app::SystemLanguage::Unknown) return kFallbackLanguage;
  return std::string(app::ToString(language));
}

std::string UrlBuilder::Language() { return LanguageName(app::DeviceLocale::Current().GetSystemLanguage()); }

bool UrlBuilder::IsAcceptedContentRoot(std::string_view root) {
  // The prefix has 8 characters, so at least one more must follow.
  if (root.starts_with("https://")) return root.size() > 8;
  constexpr std::string_view kLoopback = "http://127.0.0.1";
  if (!root.starts_with(kLoopback)) return false;
  const std::string_view rest = root.substr(kLoopback.size());
  // The loopback address must end here or be followed by a path or port; a longer host name that
  // merely starts with it is refused.
  return rest.empty() || rest.front() == '/' || rest.front() == ':';
}

// Reports the first setting that fails, in the order FTP, content, identifier; an empty text means
// all three passed.
std::string UrlBuilder::Problem() const {
  if (!engine::FtpClient::IsFtpUrl(ftpRoot_)) return "FTP address refused: " + MarketName::Escape(ftpRoot_);
  if (!IsAcceptedContentRoot(contentRoot_)) return "Content address refused: " + MarketName::Escape(contentRoot_);
  if (!MarketName::IsAccepted(applicationIdentifier_))
    return "Application identifier refused: " + MarketName::Escape(applicationIdentifier_);
  return {};
}

std::string UrlBuilder::Join(std::string_view root, std::string_view path) {
  std::string joined = std::string(root) + "/" + std::string(path);
  const std::size_t scheme = joined.find("://");
  // Slashes are merged only after the host, which keeps the scheme's own "://" intact. Without a
  // scheme merging starts at 0: "root/" and "a//b/" give "root/a/b/".
  std::size_t start = scheme == std::string::npos ? 0 : joined.find('/', scheme + 3);
  if (start == std::string::npos) return joined;
  std::string out = joined.substr(0, start);
  for (std::size_t i = start; i < joined.size(); ++i)
    if (joined[i] != '/' || out.empty() || out.back() != '/') out += joined[i];
  return out;
}

std::string UrlBuilder::CreateFtpMarketRootFolderURL(std::string_view language) const {
  // The closing slash is needed because the downloader appends file names directly to this
  // address. The content address below has none, as Manifest adds its own.
  return Join(ftpRoot_, applicationIdentifier_ + "/" + kMarketFolder + "/" + std::string(language) + "/");
}

std::string UrlBuilder::CreateMarketRootFolderURL(std::string_view language) const {
  return Join(contentRoot_, applicationIdentifier_ + "/" + kMarketFolder + "/" + std::string(language));
}

}  // namespace online
