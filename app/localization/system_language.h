#pragma once

#include <optional>
#include <string_view>

namespace app {

// The device's system language, as the platform names it. Languages the platform has no value for (Hindi,
// Malay, Filipino, ...) are Unknown; the device locale's codes tell them apart.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

// The value's name ("English", "ChineseSimplified", "Unknown").
std::string_view ToString(SystemLanguage language);
// The value of exactly that name, or absent.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);

}  // namespace app
