/*
 * Checks how Device arrives at its settings and how PlatformInitializer and QualityManager turn
 * such data into a quality level. Device detects values from the device profile and then lets the
 * first matching database row override them. It is a single shared instance that loads on first
 * use, so a test installs its profile and writes the database before calling Instance, and a loop
 * over cases resets it in each pass. The fixture keeps the resource files in a temporary folder.
 */
#include "toolkit/platform/device.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/quality_settings.h"
#include "engine/resources.h"
#include "engine/system_info.h"
#include "engine/temp_folder.h"
#include "toolkit/platform/platform_initializer.h"
#include "toolkit/platform/quality_manager.h"

namespace toolkit {
namespace {

using engine::LogLevel;

class DeviceTest : public ::testing::Test {
 protected:
  // The order of these members matters: root is built from the folder's path, and since
  // destruction runs in reverse, it is gone before the folder is.
  engine::TempFolder folder;
  engine::ScopedResourceRoot root{folder.Path()};
  // A level's index is its place in this list, so Low is 0 and High is 1.
  engine::ScopedQualitySettings quality{{{"Low", 0}, {"High", 2}}, 0};
  engine::LogCapture log;

  DeviceTest() {
    Write("QualityLevelData.json", R"({"Levels": [{"Name": "Low", "AntiAliasing": 0}, {"Name": "High", "AntiAliasing": 2}]})");
    // Drops an instance that an earlier test may have left, so that the next use loads from this
    // folder.
    Device::ResetInstance();
  }
  ~DeviceTest() override { Device::ResetInstance(); }

  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder / name).parent_path());
    // Binary mode writes line ends as given, so "\r\n" and "\n" reach the reader unchanged on
    // every platform.
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  void Database(const std::string& text) { Write("Config/Generated/DeviceDatabase.csv", text); }
  static engine::DeviceProfile Model(std::string model) {
    engine::DeviceProfile p;
    p.deviceModel = std::move(model);
    return p;
  }
};

TEST_F(DeviceTest, FirstMatchingRowWinsByPatternIgnoringCase) {
  engine::ScopedDeviceProfile profile(Model("sm-g950f"));
  Database("ModelName;EnableAntialiasing;ShadowsType;QualityProfile;TargetFPS\r\n"
           "Pixel;true;Rendered;High;60\r\n"
           "\r\n"
           " SM-G9.* ; TRUE ; multiblob ; High ; 30 \r\n"
           "sm-g950f;false;1;Low;45\r\n");
  Device& device = Device::Instance();
  // Pixel does not match and the blank line is skipped, so the values come from the SM-G9.* row,
  // with spaces trimmed and case ignored. The exact name in the last row comes too late; it would
  // have given false and 45.
  EXPECT_TRUE(device.Settings.EnableAntialiasing);
  EXPECT_EQ(device.Settings.ShadowsType, ShadowsType::MultiBlob);
  EXPECT_EQ(device.Settings.QualityProfile, "High");
  EXPECT_EQ(device.Settings.TargetFPS, 30);
  EXPECT_EQ(device.OS, OperatingSystem::Android);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded additional device information from device database"));
}

TEST_F(DeviceTest, ModelNameMatchesByEqualityWhereThePatternWouldNot) {
  // Read as a pattern, "(5)" is a group that matches a bare 5, so this name can only match by
  // plain comparison.
  EXPECT_TRUE(Device::ModelMatches("Moto G (5)", "MOTO G (5)"));
  // Matching the start of the model is not enough; the whole name has to fit.
  EXPECT_FALSE(Device::ModelMatches("Moto G", "MOTO G (5)"));
  EXPECT_TRUE(Device::ModelMatches("Moto.*", "moto g (5)"));
  EXPECT_FALSE(Device::ModelMatches("", "x"));
}

TEST_F(DeviceTest, InvalidPatternLogsAnErrorAndTheNextRowIsTried) {
  engine::ScopedDeviceProfile profile(Model("abc"));
  Database("ModelName;TargetFPS\n([;10\nabc;20\n");
  EXPECT_EQ(Device::Instance().Settings.TargetFPS, 20);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "not a valid regular expression"));
}

TEST_F(DeviceTest, CellsConvertOrFallToTheTypeDefault) {
  struct Case {
    const char* row;
    int fps;
    ShadowsType shadows;
    std::string profile;
  };
  // The detected profile: render textures and image effects -> Rendered, 60 fps, first level name.
  const Case cases[] = {
      {"dev;Rendered;High;", 0, ShadowsType::Rendered, "High"},    // empty TargetFPS -> 0
      {"dev;Rendered", 60, ShadowsType::Rendered, "Low"},          // short row keeps detected values
      {"dev;bogus;High;x", 0, ShadowsType::MultiBlob, "High"},     // unconvertible -> defaults
      {"dev;1;;25", 25, ShadowsType::Rendered, ""},
  };
  // In the last case the number 1 is accepted for Rendered, and the empty cell replaces the
  // detected profile name with an empty one. A detected value survives only where the row has no
  // cell at all.
  for (const auto& c : cases) {
    engine::ScopedDeviceProfile profile(Model("dev"));
    Database(std::string("ModelName;ShadowsType;QualityProfile;TargetFPS\n") + c.row + "\n");
    Device::ResetInstance();
    const DeviceSettings& s = Device::Instance().Settings;
    EXPECT_EQ(s.TargetFPS, c.fps) << c.row;
    EXPECT_EQ(s.ShadowsType, c.shadows) << c.row;
    EXPECT_EQ(s.QualityProfile, c.profile) << c.row;
  }
}

TEST_F(DeviceTest, MissingDatabaseWarnsAndKeepsDetection) {
  engine::DeviceProfile p = Model("x");
  // Image effects decide the detected shadows: without them the result is MultiBlob instead of
  // Rendered.
  p.supportsImageEffects = false;
  engine::ScopedDeviceProfile profile(p);
  Device& device = Device::Instance();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Device database not loaded"));
  EXPECT_EQ(device.Settings.ShadowsType, ShadowsType::MultiBlob);
  EXPECT_EQ(device.Settings.QualityProfile, "Low");
  EXPECT_EQ(device.Settings.ToString(),
            "Enable antialiasing: False\nShadowsType: MultiBlob\nQualityProfile: Low\nTarget FPS: 60");
}

TEST_F(DeviceTest, SplitAndFindValue) {
  // An empty line gives no cells, while three separators give four cells, the empty ones at the
  // end included.
  EXPECT_TRUE(Device::SplitAndTrimLine("").empty());
  EXPECT_EQ(Device::SplitAndTrimLine(" a ; b;;"), (std::vector<std::string>{"a", "b", "", ""}));
  std::vector<std::string> keys = {"A", "B"};
  // A value is found by the position of its key; a row that is too short and an unknown key both
  // give an empty string.
  EXPECT_EQ(Device::FindValue("B", keys, {"1", "2"}), "2");
  EXPECT_EQ(Device::FindValue("B", keys, {"1"}), "");
  EXPECT_EQ(Device::FindValue("C", keys, {"1", "2"}), "");
}

TEST_F(DeviceTest, PlatformInitializerAppliesTheProfile) {
  struct Case {
    const char* profile;
    int expectedLevel;
    const char* logged;
  };
  // "Nope" names no level, so -1 is logged and the current level is left alone.
  const Case cases[] = {{"High", 1, "Quality level: 1"}, {"Nope", 0, "Quality level: -1"}};
  for (const auto& c : cases) {
    engine::ScopedDeviceProfile profile(Model("dev"));
    Database(std::string("ModelName;QualityProfile;TargetFPS\ndev;") + c.profile + ";45\n");
    Device::ResetInstance();
    // The first case leaves the level at 1; without this the second would not find 0.
    engine::QualitySettings::SetQualityLevel(0);
    engine::Engine engine{std::make_unique<engine::ManualClock>()};
    // Cleared just before the component is added, so that the checks see only what this pass logs.
    log.Clear();
    engine::Node::Create("Platform")->AddComponent<PlatformInitializer>();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.expectedLevel) << c.profile;
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.logged)) << c.profile;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, std::string("Device settings: Enable antialiasing: False")));
    EXPECT_EQ(engine.GetApplication().GetTargetFrameRate(), 45);
  }
}

TEST_F(DeviceTest, QualityManagerPicksTheLevelFromCoresAndMemory) {
  struct Case {
    int cores;
    int ram;
    int level;
  };
  // Two cores give level 1 even with 4000 of memory. With three cores the memory decides: 1500
  // still gives level 1, and 1501 gives level 0.
  const Case cases[] = {{2, 4000, 1}, {3, 1500, 1}, {3, 1501, 0}};
  for (const auto& c : cases) {
    log.Clear();
    QualityManager manager;
    manager.SetLowGraphicsQuality(c.cores, "Null", c.ram);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
    // Level 1 is the one that counts as low graphics quality here.
    EXPECT_EQ(manager.IsLowGraphicsQuality(), c.level == 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "***** [QualityManager] : " + std::to_string(c.level)));
  }
}

}  // namespace
}  // namespace toolkit
