/*
 * Checks that the names under which the toolkit registers its components can be used in template
 * files and that their fields are read correctly. The JSON is parsed into a template, and two of
 * the tests instantiate it and look at the live components or write them back to JSON. The log is
 * captured from before parsing, because the tests count errors raised while loading.
 */
#include "toolkit/toolkit_components.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/recorder.h"
#include "engine/scene_file.h"
#include "engine/templates.h"
#include "toolkit/audio/sound_components.h"
#include "toolkit/debug/debug_components.h"
#include "toolkit/pool/prefab_fx.h"

namespace toolkit {
namespace {

// Registration happens in the constructor, so the names are known before a test body parses its
// first template.
struct ToolkitComponentsTest : engine::testing::EngineFixture, ::testing::Test {
  ToolkitComponentsTest() { RegisterToolkitComponents(); }
};

// Covers three ways to a sound: the name "Forest", the number 6, which is read as Rain, and no
// field at all, which leaves TapSound at its default ButtonTap. The colour is given as three
// numbers and gets an alpha of 1.
TEST_F(ToolkitComponentsTest, TemplatesCarryTheToolkitsComponentsWithSoundsByName) {
  engine::LogCapture log;
  auto original = engine::Template::FromJson(nlohmann::json::parse(R"({"root": {"name": "Camp", "components": [
      {"type": "PrefabFX", "fields": {"_autostart": true}},
      {"type": "SoundOnStart", "fields": {"_sound": "Forest"}},
      {"type": "SoundBetweenEnableAndDisable", "fields": {"_sound": 6}},
      {"type": "TapSound"},
      {"type": "FPSMeter", "fields": {"_minFps": 20, "_maxFpsColor": [0, 0, 1]}},
      {"type": "ErrorConsole"}, {"type": "InputCapture"}, {"type": "DebugDrawSettings"},
      {"type": "PoolPreloadInterface"}]}})"),
                                             "Camp");
  ASSERT_TRUE(original);
  engine::Node* camp = engine::Instantiate(*original);
  ASSERT_TRUE(camp);
  EXPECT_TRUE(camp->GetComponent<PrefabFX>()->_autostart);
  EXPECT_EQ(camp->GetComponent<SoundOnStart>()->_sound, Sound::Forest);
  EXPECT_EQ(camp->GetComponent<SoundBetweenEnableAndDisable>()->_sound, Sound::Rain);
  EXPECT_EQ(camp->GetComponent<TapSound>()->_sound, Sound::ButtonTap);
  EXPECT_EQ(camp->GetComponent<FPSMeter>()->_minFps, 20.f);
  EXPECT_EQ(camp->GetComponent<FPSMeter>()->_maxFpsColor, (engine::Color{0.f, 0.f, 1.f, 1.f}));

  // A live copy writes the sound by name and reads it back.
  engine::Node* copy = engine::Instantiate(*camp);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<SoundOnStart>()->_sound, Sound::Forest);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The template is parsed but not instantiated, so this covers names and fields without needing the
// widgets these wrappers work on.
TEST_F(ToolkitComponentsTest, PlatformInterfaceAndResourceComponentsAreNamedInFiles) {
  engine::LogCapture log;
  auto original = engine::Template::FromJson(nlohmann::json::parse(R"({"root": {"name": "Hud", "components": [
      {"type": "ActiveSelector", "fields": {"_activeIndex": 0}},
      {"type": "Hollin.Ui.Common.ButtonListener", "fields": {"_isMultiTouch": true}},
      {"type": "UILabelWrapper"}, {"type": "UIProgressBarWrapper"}, {"type": "UISliderWrapper"},
      {"type": "UISpriteWrapper"}, {"type": "UIToggleWrapper"}, {"type": "UIToggledObjectsWrapper"},
      {"type": "UiTextureWrapper"}, {"type": "TweenAlphaWrapper"}, {"type": "TypewriterEffectWrapper"},
      {"type": "VersionLabel"}, {"type": "AndroidHardwareButtonManager"}, {"type": "SharedMaterialDetacher"},
      {"type": "ResourcesPrefabLocator", "fields": {"_prefabPaths": ["Prefabs/Coin"]}}]}})"),
                                             "Hud");
  ASSERT_TRUE(original);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ToolkitComponentsTest, TheTextureWrapperKeepsItsDefaultMaterialWithoutAWord) {
  engine::LogCapture log;
  auto original = engine::Template::FromJson(nlohmann::json::parse(R"({"root": {"name": "Portrait", "components": [
      {"type": "UiTextureWrapper", "fields": {"_defaultMaterial": "Materials/UiDefault"}}]}})"),
                                             "Portrait");
  ASSERT_TRUE(original);
  engine::Node* portrait = engine::Instantiate(*original);
  ASSERT_TRUE(portrait);
  engine::FieldReport report;
  const auto written = engine::SceneFile::WriteTemplate(*portrait, report);
  ASSERT_TRUE(written);
  // Stays a JSON null if the wrapper is absent from the written file, so the comparison below then
  // fails and prints the whole document.
  nlohmann::json material;
  for (const auto& component : (*written)["root"]["components"])
    if (component["type"] == "UiTextureWrapper") material = component["fields"]["_defaultMaterial"];
  EXPECT_EQ(material, "Materials/UiDefault") << written->dump();
  // No unknown field, and no attempt to load it.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  // The missing image accounts for the one error, so a second one would mean that something else,
  // such as loading the material, had failed.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "[UiTextureWrapper] No image"));
}

}  // namespace
}  // namespace toolkit
