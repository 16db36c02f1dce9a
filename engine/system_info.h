#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the platform reports about the device. Headless, the values come from a device profile: the packaged
// "Config/HeadlessDevice" when it exists, else the built-in desktop profile; tests install their own with
// ScopedDeviceProfile.
struct DeviceProfile {
  std::string deviceModel = "Headless";
  std::string deviceName = "headless";
  std::string deviceType = "Desktop";
  std::string operatingSystem = "Linux";
  int processorCount = 4;
  std::string processorType = "generic";
  // Megabytes.
  int systemMemorySize = 4096;
  std::string graphicsDeviceType = "Null";
  std::string graphicsDeviceName = "Null Device";
  std::string graphicsDeviceVendor = "none";
  std::string graphicsDeviceVersion = "0";
  int graphicsDeviceID = 0;
  int graphicsMemorySize = 0;
  int graphicsShaderLevel = 30;
  int maxTextureSize = 4096;
  std::string npotSupport = "Full";
  int supportedRenderTargetCount = 1;
  bool supports3DTextures = false;
  bool supportsAccelerometer = false;
  bool supportsComputeShaders = false;
  bool supportsGyroscope = false;
  bool supportsImageEffects = true;
  bool supportsInstancing = false;
  bool supportsLocationService = false;
  bool supportsRenderTextures = true;
  bool supportsShadows = true;
  bool supportsStencil = true;
  bool supportsVertexPrograms = true;
  bool supportsVibration = false;
  std::vector<std::string> supportedRenderTextureFormats = {"ARGB32", "Depth"};
  float screenDpi = 96.f;

  // The members of a JSON object named like the fields above; absent members keep the defaults. Absent,
  // with the reason, when the text is not such an object.
  static std::optional<DeviceProfile> FromJson(std::string_view text, std::string* error = nullptr);
};

// The current device profile, process-wide. Main thread only.
class SystemInfo {
 public:
  static constexpr std::string_view kProfileResource = "Config/HeadlessDevice";

  // Loaded from kProfileResource on first use (a refused file is reported and the built-in profile used).
  static const DeviceProfile& Current();
  static void Set(DeviceProfile profile);
  // Forgets the profile, so the next use loads it again.
  static void Reset();

  static bool SupportsRenderTextureFormat(std::string_view format);
};

// Installs a profile for its lifetime, then puts the previous one back.
class ScopedDeviceProfile {
 public:
  explicit ScopedDeviceProfile(DeviceProfile profile);
  ~ScopedDeviceProfile();
  ScopedDeviceProfile(const ScopedDeviceProfile&) = delete;
  ScopedDeviceProfile& operator=(const ScopedDeviceProfile&) = delete;

 private:
  std::optional<DeviceProfile> previous_;
};

}  // namespace engine
