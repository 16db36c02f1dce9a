#pragma once

#include <string>
#include <string_view>

#include "core/enum_info.h"

namespace core {

// The platforms a build runs on.
enum class RuntimePlatform {
  MacEditor,
  MacPlayer,
  WindowsPlayer,
  WindowsEditor,
  LinuxPlayer,
  LinuxEditor,
  IPhonePlayer,
  Android,
  WebPlayer,
};
CORE_ENUM_INFO(RuntimePlatform, false, MacEditor, MacPlayer, WindowsPlayer, WindowsEditor, LinuxPlayer, LinuxEditor,
               IPhonePlayer, Android, WebPlayer)

// File names of downloadable content bundles.
class BundlesUtils {
 public:
  BundlesUtils() = delete;

  static constexpr std::string_view BundleFileExtension = ".bundle";

  // "{name}.{version}.{platform}".
  static std::string MakeBundleFileId(std::string_view name, int version, RuntimePlatform platform);
  // The file id followed by the bundle file extension.
  static std::string MakeBundleFileName(std::string_view name, int version, RuntimePlatform platform);
  // "{bundleFileName}.revision".
  static std::string MakeRevisionFileName(std::string_view bundleFileName);
  // "pc" for the desktop editors and players, "ios" for the iPhone player, "android" for Android;
  // NotSupportedError "platform=<name>" for any other.
  static std::string PlatformString(RuntimePlatform platform);
};

}  // namespace core
