#pragma once

#include <string>
#include <string_view>

#include "app/localization/system_language.h"

namespace online {

// The market's server folders: the FTP folder the listing reads and the content folder the files are
// downloaded from, each below its root, the application identifier, "MarketV3" and a language folder.
// The roots and the identifier are settings; empty ones leave the market off.
class UrlBuilder {
 public:
  static constexpr const char* kMarketFolder = "MarketV3";
  static constexpr const char* kFallbackLanguage = "English";

  UrlBuilder() = default;
  UrlBuilder(std::string ftpRoot, std::string contentRoot, std::string applicationIdentifier);

  // The device's system language by its enumeration name; "English" when it is undetermined.
  static std::string Language();
  static std::string LanguageName(app::SystemLanguage language);

  const std::string& ApplicationIdentifier() const { return applicationIdentifier_; }
  // Both the FTP root and the identifier are set.
  bool IsSet() const { return !ftpRoot_.empty() && !applicationIdentifier_.empty(); }
  // Empty when the settings can be used; else why not. The FTP root must be ftp:// or ftps://, the content
  // root https:// (plain http only on 127.0.0.1, for tests), the identifier a plain name.
  std::string Problem() const;

  // "<ftp root>/<id>/MarketV3/<language>/" (ends in "/").
  std::string CreateFtpMarketRootFolderURL(std::string_view language) const;
  std::string CreateFtpMarketRootFolderURL() const { return CreateFtpMarketRootFolderURL(Language()); }
  // "<content root>/<id>/MarketV3/<language>" (no final "/").
  std::string CreateMarketRootFolderURL(std::string_view language) const;
  std::string CreateMarketRootFolderURL() const { return CreateMarketRootFolderURL(Language()); }

  static bool IsAcceptedContentRoot(std::string_view root);

 private:
  // root + "/" + path, with runs of "/" in the part after the authority collapsed to one.
  static std::string Join(std::string_view root, std::string_view path);

  std::string ftpRoot_;
  std::string contentRoot_;
  std::string applicationIdentifier_;
};

}  // namespace online
