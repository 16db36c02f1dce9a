#pragma once

#include <string>

#include "app/localization/device_locale.h"

namespace app {

// Chooses the game's language from the device settings when the first scene is created, and selects it
// in Localization (which stores it in the preference "Language", so the device wins at every start).
class LocalizationInitializer {
 public:
  // Reads DeviceLocale::Current() at each call.
  LocalizationInitializer() = default;
  // Reads the given locale, which must outlive this object.
  explicit LocalizationInitializer(const IDeviceLocale& locale) : locale_(&locale) {}

  // Picks the language, selects it and returns the selected name.
  std::string InitializeLanguage();

  bool IsBrazil() const;
  bool IsHindi() const;
  bool IsMalay() const;
  bool IsFilipino() const;
  bool NoSimplifiedChinese() const { return false; }

 private:
  const IDeviceLocale& Locale() const { return locale_ ? *locale_ : DeviceLocale::Current(); }

  const IDeviceLocale* locale_ = nullptr;
};

}  // namespace app
