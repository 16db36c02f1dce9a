/*
 * Keeps one process-wide device profile in an optional slot that starts empty. Reading the profile
 * fills the slot on demand from a packaged JSON resource, or with the struct's defaults when that
 * is absent or refused. Setting replaces the slot's content, resetting empties it, and the scoped
 * object saves and restores the slot itself, so an unloaded state survives a scope too.
 */
#include "engine/system_info.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

namespace {

// An empty slot means "not loaded yet", which differs from a loaded profile holding only defaults.
// The function-local static is built on the first call, so static initialisers elsewhere can use
// it.
std::optional<DeviceProfile>& DeviceProfileSlot() {
  static std::optional<DeviceProfile> profile;
  return profile;
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& into) {
  // A missing key leaves the default alone, but a present value of the wrong type, null included,
  // makes get throw; FromJson turns that into a refusal.
  if (auto it = j.find(key); it != j.end()) into = it->get<T>();
}

}  // namespace

std::optional<DeviceProfile> DeviceProfile::FromJson(std::string_view text, std::string* error) {
  // The false argument makes bad syntax yield a discarded value instead of an exception.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  // Starts from the defaults: {"processorCount": 8} gives 8 processors and still 4096 MB of
  // memory.
  DeviceProfile p;
  try {
    Read(j, "deviceModel", p.deviceModel);
    Read(j, "deviceName", p.deviceName);
    Read(j, "deviceType", p.deviceType);
    Read(j, "operatingSystem", p.operatingSystem);
    Read(j, "processorCount", p.processorCount);
    Read(j, "processorType", p.processorType);
    Read(j, "systemMemorySize", p.systemMemorySize);
    Read(j, "graphicsDeviceType", p.graphicsDeviceType);
    Read(j, "graphicsDeviceName", p.graphicsDeviceName);
    Read(j, "graphicsDeviceVendor", p.graphicsDeviceVendor);
    Read(j, "graphicsDeviceVersion", p.graphicsDeviceVersion);
    Read(j, "graphicsDeviceID", p.graphicsDeviceID);
    Read(j, "graphicsMemorySize", p.graphicsMemorySize);
    Read(j, "graphicsShaderLevel", p.graphicsShaderLevel);
    Read(j, "maxTextureSize", p.maxTextureSize);
    Read(j, "npotSupport", p.npotSupport);
    Read(j, "supportedRenderTargetCount", p.supportedRenderTargetCount);
    Read(j, "supports3DTextures", p.supports3DTextures);
    Read(j, "supportsAccelerometer", p.supportsAccelerometer);
    Read(j, "supportsComputeShaders", p.supportsComputeShaders);
    Read(j, "supportsGyroscope", p.supportsGyroscope);
    Read(j, "supportsImageEffects", p.supportsImageEffects);
    Read(j, "supportsInstancing", p.supportsInstancing);
    Read(j, "supportsLocationService", p.supportsLocationService);
    Read(j, "supportsRenderTextures", p.supportsRenderTextures);
    Read(j, "supportsShadows", p.supportsShadows);
    Read(j, "supportsStencil", p.supportsStencil);
    Read(j, "supportsVertexPrograms", p.supportsVertexPrograms);
    Read(j, "supportsVibration", p.supportsVibration);
    Read(j, "supportedRenderTextureFormats", p.supportedRenderTextureFormats);
    Read(j, "screenDpi", p.screenDpi);
  } catch (const nlohmann::json::exception& e) {
    // One bad member refuses the whole text; the values already read into p are dropped.
    if (error) *error = e.what();
    return std::nullopt;
  }
  return p;
}

const DeviceProfile& SystemInfo::Current() {
  auto& slot = DeviceProfileSlot();
  if (!slot) {
    DeviceProfile profile;
    if (auto text = Resources::LoadText(kProfileResource)) {
      std::string error;
      if (auto loaded = DeviceProfile::FromJson(*text, &error)) profile = std::move(*loaded);
      else Log::Error("[SystemInfo] '" + std::string(kProfileResource) + "' refused: " + error);
    }
    // Stored even when nothing was loaded, so a missing or refused resource is not tried again
    // until Reset().
    slot = std::move(profile);
  }
  return *slot;
}

void SystemInfo::Set(DeviceProfile profile) { DeviceProfileSlot() = std::move(profile); }

// Destroys the stored profile, so a reference obtained from Current() must not be used after this.
void SystemInfo::Reset() { DeviceProfileSlot().reset(); }

bool SystemInfo::SupportsRenderTextureFormat(std::string_view format) {
  const auto& formats = Current().supportedRenderTextureFormats;
  // An exact, case-sensitive match: "argb32" does not find "ARGB32".
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// Copies the slot without loading it. If it was empty, it is empty again after the scope and the
// next Current() loads the resource.
ScopedDeviceProfile::ScopedDeviceProfile(DeviceProfile profile) : previous_(DeviceProfileSlot()) {
  SystemInfo::Set(std::move(profile));
}

// Nested scopes must end in reverse order, or an outer profile would be overwritten by an inner
// one's saved copy.
ScopedDeviceProfile::~ScopedDeviceProfile() { DeviceProfileSlot() = std::move(previous_); }

}  // namespace engine
