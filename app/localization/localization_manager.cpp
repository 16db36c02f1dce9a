/*
 * Looks a key up among the texts of the device's system language, read anew at each call, and
 * turns to _defaultLang when that language has no records.
 */
#include "app/localization/localization_manager.h"

#include "app/localization/device_locale.h"
#include "engine/log.h"

namespace app {

std::string LocalizationManager::GetLocalizedString(std::string_view key) {
  const auto& languages = _locFile.GetLocRecords();
  std::string lang(ToString(DeviceLocale::Current().GetSystemLanguage()));
  auto records = languages.find(lang);
  if (records == languages.end()) {
    engine::Log::Error("Cant find localization language records for key " + lang);
    lang = _defaultLang;
    records = languages.find(lang);
    if (records == languages.end()) {
      engine::Log::Error("Cant find localization language records for key " + lang);
      return {};
    }
  }
  // The fallback is per language, not per key: a key missing here gives empty text without trying
  // _defaultLang.
  auto text = records->second.find(key);
  if (text == records->second.end()) {
    engine::Log::Error("Cant find localization string for key " + std::string(key) + " in language " + lang);
    return {};
  }
  return text->second;
}

}  // namespace app
