/*
 * Turns a POSIX locale name into a system language with its country and language codes, and holds
 * the one locale the process uses at a time. The name goes from EnvironmentLocaleName through
 * Parse into the fixed values of an EnvironmentDeviceLocale, which Current creates when the slot
 * is empty. Install and ScopedDeviceLocale exchange the object in that same slot, where null
 * stands for the environment's locale.
 */
#include "app/localization/device_locale.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace app {

namespace {

// ISO 639 codes (with the withdrawn "iw" and "in" that some systems still report) of the languages that
// have a system-language value.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 48> kLanguageCodes{{
    {"af", SystemLanguage::Afrikaans},
    {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},
    {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
    {"zh", SystemLanguage::ChineseSimplified},
    {"yue", SystemLanguage::ChineseTraditional},
}};

// Changes ASCII letters only, so the result does not depend on the C library's locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

// A variable that is set but empty counts as unset, and the next one is tried. The view points
// into the environment's own storage, so it must be used before that variable changes.
std::string_view EnvironmentLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

std::unique_ptr<IDeviceLocale>& LocaleSlot() {
  static std::unique_ptr<IDeviceLocale> locale;
  return locale;
}

}  // namespace

FixedDeviceLocale::FixedDeviceLocale(SystemLanguage systemLanguage, std::string country, std::string language)
    : systemLanguage_(systemLanguage), country_(std::move(country)), language_(std::move(language)) {}

EnvironmentDeviceLocale::EnvironmentDeviceLocale() : FixedDeviceLocale(Parse(EnvironmentLocaleName())) {}

FixedDeviceLocale EnvironmentDeviceLocale::Parse(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  name = name.substr(0, name.find_first_of(".@"));
  // Tested after the cut, so that "C.UTF-8" is recognised as "C" too.
  if (name.empty() || name == "C" || name == "POSIX") return {SystemLanguage::Unknown, "", ""};
  // "pt_BR" gives "pt" and "BR"; "fil" has no separator, so all of it is the language and the
  // country stays empty.
  const std::size_t separator = name.find_first_of("_-");
  std::string language = Lower(name.substr(0, separator));
  std::string country = separator == std::string_view::npos ? "" : Upper(name.substr(separator + 1));

  SystemLanguage system = SystemLanguage::Unknown;
  // A code that is not in the table, such as "fil", leaves Unknown, but the codes themselves are
  // still returned.
  for (const auto& [code, value] : kLanguageCodes)
    if (code == language) system = value;
  // The table gives Simplified for "zh"; these three territories override it, so "zh_TW" becomes
  // Traditional.
  if (language == "zh" && (country == "TW" || country == "HK" || country == "MO"))
    system = SystemLanguage::ChineseTraditional;
  return {system, std::move(country), std::move(language)};
}

// The reference is to the object in the slot. After an Install that object belongs to Install's
// caller and lives only as long as the caller keeps it.
const IDeviceLocale& DeviceLocale::Current() {
  auto& locale = LocaleSlot();
  if (!locale) locale = std::make_unique<EnvironmentDeviceLocale>();
  return *locale;
}

// Gives null when the slot was still empty; installing that null later brings back the same state,
// and the next Current reads the environment again.
std::unique_ptr<IDeviceLocale> DeviceLocale::Install(std::unique_ptr<IDeviceLocale> locale) {
  return std::exchange(LocaleSlot(), std::move(locale));
}

ScopedDeviceLocale::ScopedDeviceLocale(SystemLanguage systemLanguage, std::string country, std::string language)
    : previous_(DeviceLocale::Install(
          std::make_unique<FixedDeviceLocale>(systemLanguage, std::move(country), std::move(language)))) {}

// Nested scopes must end in the reverse order of their creation, because each puts back what it
// found.
ScopedDeviceLocale::~ScopedDeviceLocale() { DeviceLocale::Install(std::move(previous_)); }

}  // namespace app
