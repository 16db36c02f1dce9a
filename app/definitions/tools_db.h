#pragma once

#include <cstdint>
#include <vector>

#include "app/definitions/design_codecs.h"
#include "domain/app/record_info.h"
#include "domain/collecting/collectable_type.h"

namespace app {

// The chance (percent) of a star level in one zone of the photo slider.
struct ColorStarsChance {
  std::int32_t StarsLevel = 0;
  std::int32_t Chance = 0;

  GLIMMER_RECORD(ColorStarsChance, "Zerv.Tavik.Data.Definition.ColorStarsChance", DataContract,
                 GLIMMER_FIELD(StarsLevel), GLIMMER_FIELD(Chance))
};

// One photo-camera level: the slider's progress curve and its red, yellow and green zones with their star
// chances.
class CameraStats {
 public:
  std::int32_t CameraLevel = 0;
  std::vector<Keyframe> CurvePhotoProgress;
  std::int32_t RedAreaProgress = 0;
  std::vector<ColorStarsChance> RedStarsChances;
  std::int32_t YellowAreaProgress = 0;
  std::vector<ColorStarsChance> YellowChances;
  std::int32_t GreenAreaProgress = 0;
  std::vector<ColorStarsChance> GreenChances;

  // The yellow or green chances for those zones; the red ones for anything else (red and time-out).
  const std::vector<ColorStarsChance>& GetColorChances(collecting::PhotoProgressResult result) const;

  GLIMMER_RECORD(CameraStats, "Zerv.Tavik.Data.Definition.CameraStats", DataContract, GLIMMER_FIELD(CameraLevel),
                 GLIMMER_FIELD_FLAGS(CurvePhotoProgress, Array), GLIMMER_FIELD(RedAreaProgress),
                 GLIMMER_FIELD_FLAGS(RedStarsChances, Array), GLIMMER_FIELD(YellowAreaProgress),
                 GLIMMER_FIELD_FLAGS(YellowChances, Array), GLIMMER_FIELD(GreenAreaProgress),
                 GLIMMER_FIELD_FLAGS(GreenChances, Array))
};

// The photo camera's levels, a data asset.
class ToolsDB {
 public:
  std::vector<app::CameraStats> CameraStats;
  // Base chance (percent) that a photo turns out rare.
  std::int32_t PhotoCameraRareChance = 0;

  // The first entry of that level. A level without an entry is a design error: std::out_of_range.
  const app::CameraStats& GetCameraStats(std::int32_t cameraLevel) const;
  // The first entry of that level, or null.
  const app::CameraStats* FindCameraStats(std::int32_t cameraLevel) const;

  GLIMMER_RECORD(ToolsDB, "Zerv.Tavik.Data.Definition.ToolsDB", DataContract, GLIMMER_FIELD_FLAGS(CameraStats, Array),
                 GLIMMER_FIELD(PhotoCameraRareChance))
};

}  // namespace app
