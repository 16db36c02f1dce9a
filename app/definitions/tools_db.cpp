/*
 * Finds camera data by level and star chances by photo result. The throwing lookup is built on the
 * null-returning one, so both pick the same entry.
 */
#include "app/definitions/tools_db.h"

#include <stdexcept>
#include <string>

namespace app {

const std::vector<ColorStarsChance>& CameraStats::GetColorChances(collecting::PhotoProgressResult result) const {
  switch (result) {
    case collecting::PhotoProgressResult::Yellow: return YellowChances;
    case collecting::PhotoProgressResult::Green: return GreenChances;
    default: return RedStarsChances;
  }
}

const CameraStats* ToolsDB::FindCameraStats(std::int32_t cameraLevel) const {
  // The pointer aims into the vector and dangles once that reallocates.
  for (const auto& stats : CameraStats)
    if (stats.CameraLevel == cameraLevel) return &stats;
  return nullptr;
}

const CameraStats& ToolsDB::GetCameraStats(std::int32_t cameraLevel) const {
  // Needs `app::`, since the member CameraStats hides the class name here.
  if (const app::CameraStats* stats = FindCameraStats(cameraLevel)) return *stats;
  throw std::out_of_range("No camera stats for camera level " + std::to_string(cameraLevel));
}

}  // namespace app
