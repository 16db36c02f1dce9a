/*
 * Turns the device's system language and country into a column name of the text table and selects
 * it. Special cases rewrite the name first, and whatever the table then lacks becomes English.
 */
#include "app/localization/localization_initializer.h"

#include <algorithm>

#include "app/localization/localization.h"
#include "engine/log.h"

namespace app {

bool LocalizationInitializer::IsBrazil() const { return Locale().Country() == "BR"; }
bool LocalizationInitializer::IsHindi() const { return Locale().Country() == "IN" && Locale().Language() == "hi"; }
bool LocalizationInitializer::IsMalay() const { return Locale().Country() == "MY" && Locale().Language() == "ms"; }
bool LocalizationInitializer::IsFilipino() const { return Locale().Country() == "PH" && Locale().Language() == "fil"; }

void LocalizationInitializer::OnCreate() { InitializeLanguage(); }

std::string LocalizationInitializer::InitializeLanguage() {
  std::string language(ToString(Locale().GetSystemLanguage()));
  engine::Log::Info("Current system language is " + language);
  engine::Log::Info("Country: " + Locale().Country());
  engine::Log::Info("Language: " + Locale().Language());

  // The country and language codes stand in only for an Unknown system language: IN with hi gives
  // Hindi, while US with hi stays Unknown.
  if (language == "Unknown") {
    if (IsHindi())
      language = "Hindi";
    else if (IsMalay())
      language = "Malay";
  }
  // Filipino overrides any system language, not just Unknown.
  if (IsFilipino()) language = "Filipino";
  if (language == "Chinese" || language == "ChineseSimplified") language = "Chinese (Simplified)";
  if (language == "Portuguese" && !IsBrazil()) language = Localization::DefaultLanguage;

  // This may load the table; an empty list also leads to English.
  const auto& known = Localization::knownLanguages();
  if (std::find(known.begin(), known.end(), language) == known.end()) language = Localization::DefaultLanguage;
  Localization::language(language);
  return Localization::language();
}

}  // namespace app
