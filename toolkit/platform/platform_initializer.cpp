/*
 * Applies the chosen device settings to the engine and writes build, device and system details to
 * the log. The settings come from Device::Instance(), so the first use here triggers detection and
 * the database lookup if nothing has done so before. ApplyDeviceSettings is the method that
 * changes engine state; the Dump methods gather text and log it.
 */
#include "toolkit/platform/platform_initializer.h"

#include <algorithm>

#include "core/build_info.h"
#include "core/enum_info.h"
#include "core/text_form.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/quality_settings.h"
#include "engine/screen.h"
#include "engine/system_info.h"
#include "toolkit/platform/device.h"

namespace toolkit {

namespace {

// std::to_string would turn a bool into 1 or 0; this gives the same words as
// DeviceSettings::ToString.
const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

void PlatformInitializer::ApplyDeviceSettings() {
  const DeviceSettings& settings = Device::Instance().Settings;
  engine::Log::Info("Device settings: " + settings.ToString());
  const auto names = engine::QualitySettings::Names();
  // The profile is stored by name but the level is set by index, so the name is looked up: "High"
  // in {"Low", "High"} gives 1. A name not in the list, or an empty list, gives -1.
  auto it = std::find(names.begin(), names.end(), settings.QualityProfile);
  const int index = it == names.end() ? -1 : static_cast<int>(it - names.begin());
  engine::Log::Info("Quality level: " + std::to_string(index));
  // With -1 the engine's current quality level is left alone.
  if (index >= 0) engine::QualitySettings::SetQualityLevel(index, true);
  // Applied whether or not a quality level was found.
  GetEngine().GetApplication().SetTargetFrameRate(settings.TargetFPS);
}

void PlatformInitializer::DumpBuildInfo() const {
  engine::Log::Info("Build information:\n" + core::BuildInfo::AsString(true));
}

void PlatformInitializer::DumpDeviceInfo() const {
  const Device& device = Device::Instance();
  const engine::Screen& screen = GetEngine().GetScreen();
  // The resolution comes from the engine's screen, the dpi from this system information.
  const auto& info = engine::SystemInfo::Current();
  std::string text = "Device information:\n";
  text += "ModelName = " + device.ModelName + "\n";
  text += "OS = " + std::string(core::EnumName(device.OS)) + "\n";
  text += "ScreenResolution = " + std::to_string(screen.GetWidth()) + "x" + std::to_string(screen.GetHeight()) + ", " +
          core::ToText(info.screenDpi) + " dpi\n";
  // The std::string wrapper is needed because two C strings can't be joined with +.
  text += std::string("EnableAntialiasing = ") + Bool(device.Settings.EnableAntialiasing) + "\n";
  text += "ShadowsType = " + std::string(core::EnumName(device.Settings.ShadowsType)) + "\n";
  text += "QualityProfile = " + device.Settings.QualityProfile + "\n";
  text += "Target FPS = " + std::to_string(device.Settings.TargetFPS) + "\n";
  engine::Log::Info(text);
}

// The report goes out as two log entries: the first ends with processorType, and the second,
// without a heading, carries the rest.
void PlatformInitializer::DumpSystemInfo() const {
  const auto& i = engine::SystemInfo::Current();
  // value is a std::string, so the const char* from Bool converts at the call, while numbers go
  // through num first.
  auto line = [](const char* name, const std::string& value) { return std::string(name) + " = " + value + "\n"; };
  auto num = [](auto v) { return std::to_string(v); };
  std::string first = "System information:\n";
  first += line("deviceModel", i.deviceModel);
  first += line("deviceName", i.deviceName);
  first += line("deviceType", i.deviceType);
  first += line("graphicsDeviceID", num(i.graphicsDeviceID));
  first += line("graphicsDeviceName", i.graphicsDeviceName);
  first += line("graphicsDeviceVendor", i.graphicsDeviceVendor);
  first += line("graphicsDeviceVersion", i.graphicsDeviceVersion);
  first += line("graphicsMemorySize", num(i.graphicsMemorySize));
  first += line("graphicsShaderLevel", num(i.graphicsShaderLevel));
  first += line("maxTextureSize", num(i.maxTextureSize));
  first += line("npotSupport", i.npotSupport);
  first += line("operatingSystem", i.operatingSystem);
  first += line("processorCount", num(i.processorCount));
  first += line("processorType", i.processorType);
  engine::Log::Info(first);
  std::string second;
  second += line("supportedRenderTargetCount", num(i.supportedRenderTargetCount));
  second += line("supports3DTextures", Bool(i.supports3DTextures));
  second += line("supportsAccelerometer", Bool(i.supportsAccelerometer));
  second += line("supportsComputeShaders", Bool(i.supportsComputeShaders));
  second += line("supportsGyroscope", Bool(i.supportsGyroscope));
  second += line("supportsImageEffects", Bool(i.supportsImageEffects));
  second += line("supportsInstancing", Bool(i.supportsInstancing));
  second += line("supportsLocationService", Bool(i.supportsLocationService));
  second += line("supportsRenderTextures", Bool(i.supportsRenderTextures));
  second += line("supportsShadows", Bool(i.supportsShadows));
  second += line("supportsStencil", Bool(i.supportsStencil));
  second += line("supportsVertexPrograms", Bool(i.supportsVertexPrograms));
  second += line("supportsVibration", Bool(i.supportsVibration));
  second += line("systemMemorySize", num(i.systemMemorySize));
  second += "SupportsRenderTextureFormat = ";
  // Each format is followed by ", ", the last one too, and an empty list leaves the label bare.
  for (const auto& format : i.supportedRenderTextureFormats) second += format + ", ";
  engine::Log::Info(second);
}

}  // namespace toolkit
