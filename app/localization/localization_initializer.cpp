#include "app/localization/localization_initializer.h"

#include <algorithm>

#include "app/localization/localization.h"
#include "engine/log.h"

namespace app {

LocalizationInitializer::LocalizationInitializer(const IDeviceLocale& locale) : locale_(locale) {}

bool LocalizationInitializer::IsBrazil() const { return locale_.Country() == "BR"; }
bool LocalizationInitializer::IsHindi() const { return locale_.Country() == "IN" && locale_.Language() == "hi"; }
bool LocalizationInitializer::IsMalay() const { return locale_.Country() == "MY" && locale_.Language() == "ms"; }
bool LocalizationInitializer::IsFilipino() const { return locale_.Country() == "PH" && locale_.Language() == "fil"; }

std::string LocalizationInitializer::InitializeLanguage() {
  std::string language(ToString(locale_.GetSystemLanguage()));
  engine::Log::Info("Current system language is " + language);
  engine::Log::Info("Country: " + locale_.Country());
  engine::Log::Info("Language: " + locale_.Language());

  if (language == "Unknown") {
    if (IsHindi())
      language = "Hindi";
    else if (IsMalay())
      language = "Malay";
  }
  if (IsFilipino()) language = "Filipino";
  if (language == "Chinese" || language == "ChineseSimplified") language = "Chinese (Simplified)";
  if (language == "Portuguese" && !IsBrazil()) language = Localization::DefaultLanguage;

  const auto& known = Localization::knownLanguages();
  if (std::find(known.begin(), known.end(), language) == known.end()) language = Localization::DefaultLanguage;
  Localization::language(language);
  return Localization::language();
}

}  // namespace app
