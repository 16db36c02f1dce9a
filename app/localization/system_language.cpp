/*
 * Converts between SystemLanguage values and their names in both directions, using one table for
 * both. Each lookup walks the table from the start and returns at the first hit, so a name
 * produced by ToString for a listed value is read back by SystemLanguageFromName as that same
 * value.
 */
#include "app/localization/system_language.h"

#include <array>
#include <utility>

namespace app {

namespace {

// Every enum value needs an entry here, and the count must grow with it. Too many entries fail to
// compile, but too few are filled with zeros: the spare entry would pair Afrikaans with an empty
// name, and an empty name would then be read as Afrikaans.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 43> kNames{{
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
}};

}  // namespace

// The returned view points at a string literal of the table, so it stays valid for the whole run.
std::string_view ToString(SystemLanguage language) {
  for (const auto& [value, name] : kNames)
    if (value == language) return name;
  // Reached only by a number cast to the enum that has no entry in the table.
  return "Unknown";
}

// Case and blanks count: "english" is absent. "Unknown" is a listed name, so it gives
// SystemLanguage::Unknown and a caller's value_or fallback does not apply to it.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
  for (const auto& [value, valueName] : kNames)
    if (valueName == name) return value;
  return std::nullopt;
}

}  // namespace app
