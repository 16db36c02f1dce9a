/*
 * Feeds design texts through the JSON reader into the camera, camera level and illumination
 * definitions. The checks cover which record or chance list a lookup picks, which malformed
 * vectors make the whole read fail, and which defaults remain when members are left out. Each test
 * parses its own result, so none depends on another.
 */
#include "app/definitions/tools_db.h"

#include <gtest/gtest.h>

#include "app/definitions/camera_level_settings.h"
#include "app/definitions/illumination_db.h"

namespace app {
namespace {

using collecting::PhotoProgressResult;

// Both records have CameraLevel 1, which lets a test show that the earlier one wins. Each zone of
// the first has its own StarsLevel, so that number alone tells which list was returned.
constexpr const char* kTools = R"({"CameraStats": [
  {"CameraLevel": 1, "CurvePhotoProgress": [[0, 0, 0, 1], [1, 1, 0.5, 0]], "RedAreaProgress": 50,
   "RedStarsChances": [{"StarsLevel": 1, "Chance": 100}], "YellowAreaProgress": 30,
   "YellowChances": [{"StarsLevel": 2, "Chance": 100}], "GreenAreaProgress": 20,
   "GreenChances": [{"StarsLevel": 3, "Chance": 100}]},
  {"CameraLevel": 1, "CurvePhotoProgress": [], "RedAreaProgress": 0, "RedStarsChances": [], "YellowAreaProgress": 0,
   "YellowChances": [], "GreenAreaProgress": 0, "GreenChances": []}],
  "PhotoCameraRareChance": 5})";

TEST(ToolsDBTest, CameraStatsByLevelAndTheZonesChances) {
  auto db = JsonUtils::GetObjectFromJson<ToolsDB>(kTools);
  ASSERT_TRUE(db.has_value());
  const CameraStats& stats = db->GetCameraStats(1);
  // Comparing addresses proves that the lookup gives the stored record itself, neither a copy nor
  // the second record of the same level.
  EXPECT_EQ(&stats, &db->CameraStats[0]);
  EXPECT_EQ(stats.CurvePhotoProgress.at(1), (Keyframe{1.0f, 1.0f, 0.5f, 0.0f}));
  // TimeOut has no list of its own and shares the red one, so both expect 1 star.
  const std::pair<PhotoProgressResult, std::int32_t> cases[] = {{PhotoProgressResult::TimeOut, 1},
                                                                {PhotoProgressResult::Red, 1},
                                                                {PhotoProgressResult::Yellow, 2},
                                                                {PhotoProgressResult::Green, 3}};
  for (const auto& [result, stars] : cases) EXPECT_EQ(stats.GetColorChances(result).at(0).StarsLevel, stars);
  EXPECT_THROW(db->GetCameraStats(2), std::out_of_range);
}

TEST(ToolsDBTest, MalformedDesignValuesAreRefused) {
  // Each text breaks the vector in one way: two numbers, a string as the third element, four
  // numbers. The read then gives no object at all, not one with a partly filled vector.
  for (const char* text :
       {R"({"CameraSettings": [{"Teleport": 3, "GlobalConstantRotation": [1, 2], "DistanceFromChar": 1}]})",
        R"({"CameraSettings": [{"Teleport": 3, "GlobalConstantRotation": [1, 2, "3"], "DistanceFromChar": 1}]})",
        R"({"CameraSettings": [{"Teleport": 3, "GlobalConstantRotation": [1, 2, 3, 4], "DistanceFromChar": 1}]})"}) {
    EXPECT_FALSE(JsonUtils::GetObjectFromJson<CameraLevelSettings>(text).has_value()) << text;
  }
  auto settings = JsonUtils::GetObjectFromJson<CameraLevelSettings>(
      R"({"CameraSettings": [{"Teleport": 3, "GlobalConstantRotation": [35, 30, 0], "DistanceFromChar": 12.5}]})");
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->CameraSettings.at(0).GlobalConstantRotation, glm::vec3(35.0f, 30.0f, 0.0f));
}

TEST(IlluminationDBTest, APresetLeftOutKeepsTheValuesOfANewPreset) {
  auto db = JsonUtils::GetObjectFromJson<IlluminationDB>(
      R"({"Settings": [{"LevelTeleportID": 4, "Settings": [{"LightCycle": 8, "DayColor": [0.5, 0.5, 1]}]}],
          "AtticSettings": {}})");
  ASSERT_TRUE(db.has_value());
  const IlluminationSettings& night = db->Settings.at(0).Settings.at(0);
  EXPECT_EQ(night.LightCycle, LightCycle::Night);
  // A colour may be given as three numbers; the fourth component then becomes 1.
  EXPECT_EQ(night.DayColor, (engine::Color{0.5f, 0.5f, 1.0f, 1.0f}));
  const IlluminationSettings& fresh = db->AtticSettings;
  EXPECT_EQ(fresh.FogColor, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(fresh.DayColorMultiply);
  EXPECT_EQ(fresh.LightmapOpacity, -1.0f);
  EXPECT_EQ(fresh.FogStart, 28.4f);
  EXPECT_EQ(fresh.FogEnd, 97.8f);
  // Absent members are accepted, but this member makes the whole read fail.
  EXPECT_FALSE(JsonUtils::GetObjectFromJson<IlluminationDB>(R"({"Settings": [], "AtticSettings": {"Fog": 1}})"));
}

}  // namespace
}  // namespace app
