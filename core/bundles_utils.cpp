/*
 * Builds bundle file names by adding one part at a time: "ui", version 3 on Android gives the id
 * "ui.3.android", the file "ui.3.android.bundle" and the revision file
 * "ui.3.android.bundle.revision".
 */
#include "core/bundles_utils.h"

#include "core/errors.h"

namespace core {

std::string BundlesUtils::MakeBundleFileId(std::string_view name, int version, RuntimePlatform platform) {
  return std::string(name) + "." + std::to_string(version) + "." + PlatformString(platform);
}

std::string BundlesUtils::MakeBundleFileName(std::string_view name, int version, RuntimePlatform platform) {
  return MakeBundleFileId(name, version, platform) + std::string(BundleFileExtension);
}

std::string BundlesUtils::MakeRevisionFileName(std::string_view bundleFileName) {
  return std::string(bundleFileName) + ".revision";
}

std::string BundlesUtils::PlatformString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::MacEditor:
    case RuntimePlatform::MacPlayer:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::LinuxPlayer: return "pc";
    case RuntimePlatform::IPhonePlayer: return "ios";
    case RuntimePlatform::Android: return "android";
    // The exception passes through MakeBundleFileId and MakeBundleFileName, so a platform without
    // a name here yields no file name at all.
    default: throw NotSupportedError("platform=" + EnumToString(platform));
  }
}

}  // namespace core
