/*
 * Renders the device settings as log text and exposes them as named properties, so that they can
 * be read and written by name.
 */
#include "toolkit/platform/device_settings.h"

namespace toolkit {

std::string DeviceSettings::ToString() const {
  // The last line has no trailing newline.
  return std::string("Enable antialiasing: ") + (EnableAntialiasing ? "True" : "False") + "\n" +
         "ShadowsType: " + std::string(core::EnumName(ShadowsType)) + "\n" + "QualityProfile: " + QualityProfile +
         "\n" + "Target FPS: " + std::to_string(TargetFPS);
}

const core::TypeMembers<DeviceSettings>& DeviceSettings::Members() {
  // Built once, on the first call, and shared by later ones; the property strings must match the
  // database's column names for a cell to reach its field.
  static const core::TypeMembers<DeviceSettings> members = [] {
    core::TypeMembers<DeviceSettings> m;
    m.Property<bool>(
        "EnableAntialiasing", [](const DeviceSettings& s) { return s.EnableAntialiasing; },
        [](DeviceSettings& s, bool v) { s.EnableAntialiasing = v; });
    // The type is qualified because inside the class the plain name means the data member.
    m.Property<toolkit::ShadowsType>(
        "ShadowsType", [](const DeviceSettings& s) { return s.ShadowsType; },
        [](DeviceSettings& s, toolkit::ShadowsType v) { s.ShadowsType = v; });
    m.Property<std::string>(
        "QualityProfile", [](const DeviceSettings& s) { return s.QualityProfile; },
        [](DeviceSettings& s, std::string v) { s.QualityProfile = std::move(v); });
    m.Property<std::int32_t>(
        "TargetFPS", [](const DeviceSettings& s) { return s.TargetFPS; },
        [](DeviceSettings& s, std::int32_t v) { s.TargetFPS = v; });
    return m;
  }();
  return members;
}

}  // namespace toolkit
