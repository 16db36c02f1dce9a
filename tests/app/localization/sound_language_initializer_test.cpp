/*
 * Tests how the name of a text language is turned into a sound language and handed to the world's
 * SoundManager. The first two tests call SetSoundLanguage directly and check its return value and
 * its log line, with and without a manager. The last one builds two scenes and lets their
 * components do the work.
 */
#include "app/localization/sound_language_initializer.h"

#include <gtest/gtest.h>

#include "app/localization/device_locale.h"
#include "app/localization/localization_initializer.h"
#include "engine/audio/sound_manager.h"
#include "tests/app/localization/localized_scene_fixture.h"

namespace app {
namespace {

class SoundLanguageInitializerTest : public LocalizedSceneFixture {
 protected:
  // The base fixture is built first, so engine_ already exists here. The reference dangles once a
  // test destroys the node and must not be used after that.
  engine::SoundManager& sound_ = *engine_.GetWorld().CreateNode("Sound")->AddComponent<engine::SoundManager>();
};

TEST_F(SoundLanguageInitializerTest, MapsTextLanguagesToSoundLanguages) {
  // Names match exactly, including case: "russian", "Hindi" and the empty name end up as English.
  // "Chinese (Simplified)" gives Chinese, while "ChineseSimplified" keeps its own value.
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
  SoundLanguageInitializer initializer;
  for (const auto& c : cases) {
    // Resets the manager, because three rows in a row expect English and could pass on the value
    // left by the row before.
    sound_.SetLanguage("none");
    engine::LogCapture log;
    EXPECT_EQ(initializer.SetSoundLanguage(c.language), c.expected) << c.language;
    EXPECT_EQ(sound_.GetLanguage(), ToString(c.expected)) << c.language;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "[SoundLanguageInitializer] Sound language: " + std::string(ToString(c.expected))));
  }
}

TEST_F(SoundLanguageInitializerTest, WithoutASoundManagerTheChoiceIsReported) {
  engine_.GetWorld().DestroyImmediate(sound_.GetNode());
  engine::LogCapture log;
  // The choice is still returned when nothing can receive it; only the log tells the difference.
  EXPECT_EQ(SoundLanguageInitializer().SetSoundLanguage("Russian"), SystemLanguage::Russian);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "[SoundLanguageInitializer] No sound manager for the sound language Russian"));
}

// The first scene chooses the text language before any text shows; a later one hands it to the sound
// manager once that exists.
TEST_F(SoundLanguageInitializerTest, TheInitializersRunInTheirScenesOrder) {
  engine_.GetWorld().DestroyImmediate(sound_.GetNode());
  // The column name drives the whole chain: the ChineseSimplified device selects "Chinese
  // (Simplified)", HELLO shows "Ni hao", and the sound language becomes "Chinese".
  ASSERT_TRUE(Localization::LoadCSV(testing::Bytes("KEY,English,Chinese (Simplified)\nHELLO,Hi,Ni hao\n")));
  ScopedDeviceLocale device(SystemLanguage::ChineseSimplified, "CN", "zh");
  engine::Node* first = Build({
      {"name", "First"},
      {"components", {{{"type", "RectTransform"}}, {{"type", "LocalizationInitializer"}}}},
      {"children",
       {{{"name", "Caption"},
         {"components",
          {{{"type", "RectTransform"}},
           {{"type", "Text"}},
           {{"type", "UiTextLocalizer"}, {"fields", {{"_localizedKey", "HELLO"}}}}}}}}},
  });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetChild(0)->GetComponent<engine::ui::Text>()->GetText(), "Ni hao");

  // The manager destroyed above is replaced by this one, listed ahead of the initializer that
  // needs it. No frame is stepped before the check.
  engine::Node* start = Build({
      {"name", "Start"},
      {"components", {{{"type", "SoundManager"}}, {{"type", "SoundLanguageInitializer"}}}},
  });
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetComponent<engine::SoundManager>()->GetLanguage(), "Chinese");
}

}  // namespace
}  // namespace app
