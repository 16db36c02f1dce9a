#include "app/localization/sound_language_initializer.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/localization/localization.h"
#include "engine/log.h"
#include "engine/preferences.h"

namespace app {
namespace {

struct RecordingSoundManager : ISoundVariationLanguage {
  void SetSoundLanguage(SystemLanguage language) override { languages.push_back(language); }
  std::vector<SystemLanguage> languages;
};

TEST(SoundLanguageInitializerTest, MapsTextLanguagesToSoundLanguages) {
  const struct {
    std::string_view language;
    SystemLanguage expected;
  } cases[] = {
      {"Chinese (Simplified)", SystemLanguage::Chinese},
      {"Russian", SystemLanguage::Russian},
      {"Portuguese", SystemLanguage::Portuguese},
      {"ChineseSimplified", SystemLanguage::ChineseSimplified},
      {"Hindi", SystemLanguage::English},
      {"russian", SystemLanguage::English},
      {"", SystemLanguage::English},
  };
  for (const auto& c : cases) {
    RecordingSoundManager sound;
    engine::LogCapture log;
    EXPECT_EQ(SoundLanguageInitializer(sound).SetSoundLanguage(c.language), c.expected) << c.language;
    EXPECT_EQ(sound.languages, std::vector<SystemLanguage>{c.expected}) << c.language;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[SoundLanguageInitializer] Sound language: " + std::string(ToString(c.expected))));
  }
}

TEST(SoundLanguageInitializerTest, FollowsTheSelectedTextLanguage) {
  engine::ScopedPreferences prefs;
  ScopedLocalization localization;
  std::string_view table = "KEY,English,Chinese (Simplified)\n";
  ASSERT_TRUE(Localization::LoadCSV(std::span(reinterpret_cast<const std::uint8_t*>(table.data()), table.size())));
  Localization::language("Chinese (Simplified)");
  RecordingSoundManager sound;
  EXPECT_EQ(SoundLanguageInitializer(sound).InitializeSoundLanguage(), SystemLanguage::Chinese);
}

}  // namespace
}  // namespace app
