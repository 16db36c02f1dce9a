#pragma once

#include <cstdint>
#include <string>

#include "core/enum_info.h"
#include "core/reflection_utils.h"

namespace toolkit {

#define GLIMMER_OPERATING_SYSTEM(X) X(iOS, 0) X(Android, 1) X(Unknown, 2)
GLIMMER_ENUM(OperatingSystem, GLIMMER_OPERATING_SYSTEM)

#define GLIMMER_SHADOWS_TYPE(X) X(MultiBlob, 0) X(Rendered, 1)
GLIMMER_ENUM(ShadowsType, GLIMMER_SHADOWS_TYPE)

// The rendering profile picked for the device. The property names are the device database's column names.
class DeviceSettings {
 public:
  bool EnableAntialiasing = false;
  toolkit::ShadowsType ShadowsType = ShadowsType::MultiBlob;
  std::string QualityProfile;
  std::int32_t TargetFPS = 60;

  // Four lines: antialiasing ("True"/"False"), shadows, profile, frame rate.
  std::string ToString() const;

  static const core::TypeMembers<DeviceSettings>& Members();
};

}  // namespace toolkit
