#pragma once

#include <string_view>

#include "app/localization/system_language.h"

namespace app {

// The sound manager's choice among the localised variations of a sound.
class ISoundVariationLanguage {
 public:
  virtual ~ISoundVariationLanguage() = default;
  virtual void SetSoundLanguage(SystemLanguage language) = 0;
};

// Passes the selected text language on to the sound manager, once the language has been chosen.
class SoundLanguageInitializer {
 public:
  static constexpr SystemLanguage _defaultLanguage = SystemLanguage::English;

  explicit SoundLanguageInitializer(ISoundVariationLanguage& soundManager);

  // What the component does when it is created: SetSoundLanguage(Localization::language()).
  SystemLanguage InitializeSoundLanguage();
  // "Chinese (Simplified)" is Chinese; any other name is the system language of that exact name, or English.
  SystemLanguage SetSoundLanguage(std::string_view language);
  static SystemLanguage ParseLanguageString(std::string_view language);

 private:
  ISoundVariationLanguage& soundManager_;
};

}  // namespace app
