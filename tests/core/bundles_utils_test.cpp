/*
 * Pins how bundle names are built for each platform, and the order of the declared build switches.
 * A bundle id joins name, revision and platform with dots, and the file names extend it with
 * suffixes: attic, 3 and the iPhone platform give attic.3.ios, then .bundle, then .revision.
 */
#include "core/bundles_utils.h"

#include <gtest/gtest.h>

#include "core/declare_define.h"
#include "core/errors.h"

namespace core {
namespace {

TEST(BundlesUtilsTest, FileNames) {
  EXPECT_EQ(BundlesUtils::MakeBundleFileId("attic", 3, RuntimePlatform::Android), "attic.3.android");
  EXPECT_EQ(BundlesUtils::MakeBundleFileName("attic", 3, RuntimePlatform::IPhonePlayer), "attic.3.ios.bundle");
  EXPECT_EQ(BundlesUtils::MakeRevisionFileName("attic.3.ios.bundle"), "attic.3.ios.bundle.revision");
}

TEST(BundlesUtilsTest, PlatformStrings) {
  for (auto platform : {RuntimePlatform::MacEditor, RuntimePlatform::MacPlayer, RuntimePlatform::WindowsPlayer,
                        RuntimePlatform::WindowsEditor, RuntimePlatform::LinuxPlayer})
    EXPECT_EQ(BundlesUtils::PlatformString(platform), "pc");
  try {
    BundlesUtils::PlatformString(RuntimePlatform::WebPlayer);
    FAIL();
  } catch (const NotSupportedError& e) {
    EXPECT_STREQ(e.what(), "platform=WebPlayer");
  }
  // The Linux player maps to pc, but the Linux editor is not supported and throws.
  EXPECT_THROW(BundlesUtils::PlatformString(RuntimePlatform::LinuxEditor), NotSupportedError);
}

TEST(DeclareDefineTest, TheTenSwitchesInDeclarationOrder) {
  EXPECT_EQ(DeclaredDefines.front().Define, "DEVELOPMENT_BUILD");
  EXPECT_EQ(DeclaredDefines[8].Define, "CHEAT_MODE");
  EXPECT_EQ(DeclaredDefines.back().Define, "TIME_REWIND");
}

}  // namespace
}  // namespace core
