#pragma once

#include <string_view>

#include "app/localization/system_language.h"
#include "engine/component.h"

namespace app {

// Passes the selected text language on to the sound manager when its scene is created. It belongs after
// the language choice and after the sound manager exists.
class SoundLanguageInitializer : public engine::Component {
 public:
  static constexpr SystemLanguage _defaultLanguage = SystemLanguage::English;

  // SetSoundLanguage(Localization::language()).
  SystemLanguage InitializeSoundLanguage();
  // "Chinese (Simplified)" is Chinese; any other name is the system language of that exact name, or English.
  // The result becomes the language of engine::SoundManager::Instance().
  SystemLanguage SetSoundLanguage(std::string_view language);
  static SystemLanguage ParseLanguageString(std::string_view language);

 protected:
  void OnCreate() override;
};

}  // namespace app
