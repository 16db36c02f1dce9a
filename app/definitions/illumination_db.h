#pragma once

#include <vector>

#include "app/definitions/design_codecs.h"
#include "app/state/teleport.h"
#include "domain/app/collectible_flags.h"
#include "domain/app/record_info.h"
#include "engine/color.h"

namespace app {

// One lighting preset, for the time of day and weather it names. Members left out keep the values of a new
// preset.
struct IlluminationSettings {
  // Seconds of the cross-fade to this preset.
  float TweenDuration = 0.0f;
  app::LightCycle LightCycle{};
  app::Weather Weather{};
  engine::Color DayColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool DayColorMultiply = true;
  // -1 to 1.
  float LightmapOpacity = -1.0f;
  engine::Color NightColorForUnlits{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color HighlightsColor{1.0f, 1.0f, 1.0f, 1.0f};
  float HighlightsLightnessAmount = 0.0f;
  engine::Color FogColor{1.0f, 1.0f, 1.0f, 1.0f};
  float FogStart = 28.4f;
  float FogEnd = 97.8f;
  engine::Color CameraBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};

  GLIMMER_RECORD(IlluminationSettings, "Zerv.Tavik.Data.Definition.IlluminationSettings", Plain,
                 GLIMMER_FIELD(TweenDuration), GLIMMER_FIELD(LightCycle), GLIMMER_FIELD(Weather),
                 GLIMMER_FIELD(DayColor), GLIMMER_FIELD(DayColorMultiply), GLIMMER_FIELD(LightmapOpacity),
                 GLIMMER_FIELD(NightColorForUnlits), GLIMMER_FIELD(HighlightsColor),
                 GLIMMER_FIELD(HighlightsLightnessAmount), GLIMMER_FIELD(FogColor), GLIMMER_FIELD(FogStart),
                 GLIMMER_FIELD(FogEnd), GLIMMER_FIELD(CameraBackgroundColor))
};

// The presets of one location.
struct IlluminationSettingsPack {
  Teleport LevelTeleportID{};
  std::vector<IlluminationSettings> Settings;

  GLIMMER_RECORD(IlluminationSettingsPack, "Zerv.Tavik.Data.Definition.IlluminationSettingsPack", DataContract,
                 GLIMMER_FIELD(LevelTeleportID), GLIMMER_FIELD_FLAGS(Settings, Array))
};

// Lighting presets per location, and the attic's, a data asset.
struct IlluminationDB {
  std::vector<IlluminationSettingsPack> Settings;
  IlluminationSettings AtticSettings;

  GLIMMER_RECORD(IlluminationDB, "Zerv.Tavik.Data.Definition.IlluminationDB", DataContract,
                 GLIMMER_FIELD_FLAGS(Settings, Array), GLIMMER_FIELD(AtticSettings))
};

}  // namespace app
