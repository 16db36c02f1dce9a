/*
 * When the component is created, the current text language is turned into a SystemLanguage, and
 * the name of that value is handed to the sound manager. The chosen language is returned and
 * logged even when no sound manager exists to take it.
 */
#include "app/localization/sound_language_initializer.h"

#include <string>

#include "app/localization/localization.h"
#include "engine/audio/sound_manager.h"
#include "engine/log.h"

namespace app {

void SoundLanguageInitializer::OnCreate() { InitializeSoundLanguage(); }

SystemLanguage SoundLanguageInitializer::InitializeSoundLanguage() {
  return SetSoundLanguage(Localization::language());
}

SystemLanguage SoundLanguageInitializer::SetSoundLanguage(std::string_view language) {
  // ParseLanguageString knows only the exact value names, such as "French", and this name with its
  // blank and brackets is not one of them. Without the special case it would end up as English.
  const SystemLanguage chosen =
      language == "Chinese (Simplified)" ? SystemLanguage::Chinese : ParseLanguageString(language);
  const std::string name(ToString(chosen));
  if (engine::SoundManager* sound = engine::SoundManager::Instance())
    sound->SetLanguage(name);
  else
    engine::Log::Error("[SoundLanguageInitializer] No sound manager for the sound language " + name);
  engine::Log::Info("[SoundLanguageInitializer] Sound language: " + name);
  return chosen;
}

SystemLanguage SoundLanguageInitializer::ParseLanguageString(std::string_view language) {
  return SystemLanguageFromName(language).value_or(_defaultLanguage);
}

}  // namespace app
