#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "app/definitions/design_codecs.h"
#include "app/state/teleport.h"
#include "domain/app/record_info.h"

namespace app {

// The camera's fixed rotation (Euler degrees) and distance from the heroine in one location.
struct CameraSetting {
  app::Teleport Teleport{};
  glm::vec3 GlobalConstantRotation{0.0f};
  float DistanceFromChar = 0.0f;

  GLIMMER_RECORD(CameraSetting, "Zerv.Tavik.Data.Definition.CameraSetting", DataContract, GLIMMER_FIELD(Teleport),
                 GLIMMER_FIELD(GlobalConstantRotation), GLIMMER_FIELD(DistanceFromChar))
};

// Camera placement per location, a data asset.
struct CameraLevelSettings {
  std::vector<CameraSetting> CameraSettings;

  GLIMMER_RECORD(CameraLevelSettings, "Zerv.Tavik.Data.Definition.CameraLevelSettings", DataContract,
                 GLIMMER_FIELD_FLAGS(CameraSettings, Array))
};

}  // namespace app
