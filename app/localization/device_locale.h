#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/localization/system_language.h"

namespace app {

// The device's language settings: the system language and the default locale's codes.
class IDeviceLocale {
 public:
  virtual ~IDeviceLocale() = default;
  virtual SystemLanguage GetSystemLanguage() const = 0;
  // ISO 3166 country code in upper case ("BR"); empty when the locale names none.
  virtual std::string Country() const = 0;
  // ISO 639 language code in lower case ("pt", "fil"); empty when the locale names none.
  virtual std::string Language() const = 0;
};

// A locale given by value.
class FixedDeviceLocale : public IDeviceLocale {
 public:
  FixedDeviceLocale(SystemLanguage systemLanguage, std::string country, std::string language);
  SystemLanguage GetSystemLanguage() const override { return systemLanguage_; }
  std::string Country() const override { return country_; }
  std::string Language() const override { return language_; }

 private:
  SystemLanguage systemLanguage_;
  std::string country_;
  std::string language_;
};

// The locale of the process environment (LC_ALL, else LC_MESSAGES, else LANG), read once when created.
class EnvironmentDeviceLocale : public FixedDeviceLocale {
 public:
  EnvironmentDeviceLocale();
  // A POSIX locale name such as "pt_BR.UTF-8" or "fil_PH": codes and the system language they mean.
  // "C", "POSIX" and unknown languages give Unknown.
  static FixedDeviceLocale Parse(std::string_view posixLocale);
};

// The process-wide device locale: the environment's unless another one is installed.
class DeviceLocale {
 public:
  static const IDeviceLocale& Current();
  // Makes `locale` (null: the environment's again) current and hands back the previous one.
  static std::unique_ptr<IDeviceLocale> Install(std::unique_ptr<IDeviceLocale> locale);
};

// Installs a locale for its lifetime, then restores the previous one (for tests).
class ScopedDeviceLocale {
 public:
  ScopedDeviceLocale(SystemLanguage systemLanguage, std::string country, std::string language);
  ~ScopedDeviceLocale();
  ScopedDeviceLocale(const ScopedDeviceLocale&) = delete;
  ScopedDeviceLocale& operator=(const ScopedDeviceLocale&) = delete;

 private:
  std::unique_ptr<IDeviceLocale> previous_;
};

}  // namespace app
