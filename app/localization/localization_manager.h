#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/localization/loc_file_serializer.h"
#include "core/di/injectable.h"

namespace app {

class ILocalizationManager {
 public:
  virtual ~ILocalizationManager() = default;
  virtual std::string GetLocalizedString(std::string_view key) = 0;
};

// Texts of the JSON string tables in the device's system language (a container singleton).
class LocalizationManager : public core::di::Injectable, public ILocalizationManager {
 public:
  // The text of the key in the device's system language, or in "Russian" when the tables lack that
  // language; missing texts are logged and give the empty text.
  std::string GetLocalizedString(std::string_view key) override;

  // Authoring-time operations; the running game has nothing to import or add.
  void ReimportFromXls() {}
  void SetStringsFromParsers(const std::map<std::string, std::string>&) {}
  void AddNewLocRecord(std::string_view, std::string_view) {}

 private:
  LocFileSerializer _locFile;
  std::string _defaultLang = "Russian";
};

}  // namespace app
