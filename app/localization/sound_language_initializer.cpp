#include "app/localization/sound_language_initializer.h"

#include <string>

#include "app/localization/localization.h"
#include "engine/log.h"

namespace app {

SoundLanguageInitializer::SoundLanguageInitializer(ISoundVariationLanguage& soundManager)
    : soundManager_(soundManager) {}

SystemLanguage SoundLanguageInitializer::InitializeSoundLanguage() {
  return SetSoundLanguage(Localization::language());
}

SystemLanguage SoundLanguageInitializer::SetSoundLanguage(std::string_view language) {
  const SystemLanguage chosen =
      language == "Chinese (Simplified)" ? SystemLanguage::Chinese : ParseLanguageString(language);
  soundManager_.SetSoundLanguage(chosen);
  engine::Log::Info("[SoundLanguageInitializer] Sound language: " + std::string(ToString(chosen)));
  return chosen;
}

SystemLanguage SoundLanguageInitializer::ParseLanguageString(std::string_view language) {
  return SystemLanguageFromName(language).value_or(_defaultLanguage);
}

}  // namespace app
