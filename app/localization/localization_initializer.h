#pragma once

#include <string>

#include "app/localization/device_locale.h"
#include "engine/component.h"

namespace app {

// Chooses the game's language from the device settings when its scene is created, and selects it in
// Localization (which stores it in the preference "Language", so the device wins at every start). It belongs
// in the first scene, before any localised text is shown.
class LocalizationInitializer : public engine::Component {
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

 protected:
  void OnCreate() override;

 private:
  const IDeviceLocale& Locale() const { return locale_ ? *locale_ : DeviceLocale::Current(); }

  const IDeviceLocale* locale_ = nullptr;
};

}  // namespace app
