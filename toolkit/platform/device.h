#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/platform/device_settings.h"

namespace toolkit {

// The device's rendering profile, decided once per process at first use: detected from the device's
// capabilities, then overridden by the first matching row of the packaged device database.
class Device {
 public:
  static constexpr std::string_view DefaultDeviceDatabasePath = "Config/Generated/DeviceDatabase.csv";

  std::string ModelName;
  toolkit::OperatingSystem OS = OperatingSystem::Unknown;
  DeviceSettings Settings;

  static Device& Instance();
  // Forgets the instance so the next use detects again (tests; the game never rebuilds it).
  static void ResetInstance();

  // AutoDetectCapabilities, then TryLoadFromDeviceDatabase.
  void Init();
  void AutoDetectCapabilities();
  void SelectQualityProfile();
  bool TryLoadFromDeviceDatabase();
  static bool ShouldEnableAntialiasing() { return false; }

  static std::vector<std::string> SplitAndTrimLine(std::string_view line);
  static std::string FindValue(std::string_view key, const std::vector<std::string>& keys,
                               const std::vector<std::string>& values);
  // Whether a ModelName cell names the model: equal ignoring case, or the model matches "^" + cell + "$"
  // ignoring case. A cell that is not a valid regular expression is reported and matches by equality only.
  static bool ModelMatches(const std::string& cell, const std::string& model);
};

}  // namespace toolkit
