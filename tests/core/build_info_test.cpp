/*
 * Feeds key=value text to BuildInfo and checks the fields and the one-line description made from
 * them. The parsed values and the resource loader are static state shared by the tests, so each
 * test loads its own text before it reads, and the fixture clears both afterwards. Load fetches
 * the text through the loader, whereas LoadFrom takes it directly.
 */
#include "core/build_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/text.h"

namespace core {
namespace {

class BuildInfoTest : public ::testing::Test {
 protected:
  void TearDown() override {
    BuildInfo::SetResourceLoader(nullptr);
    BuildInfo::LoadFrom("");
  }
};

TEST_F(BuildInfoTest, DescribesTheBuild) {
  // A missing field shows as N/A and a missing or unreadable number as 0. Keys are case-sensitive,
  // keys and values are trimmed, a repeated key keeps its last value, and CR, LF and CRLF all end
  // a line. Defines of "| " still count as two empty entries, while blank ones drop the whole
  // section.
  struct Case {
    const char* text;
    const char* description;
  } cases[] = {
      {"_bundleVersion=1.2\n_buildNumber=7", "1.2 #7 N/A"},
      {"_bundleVersion=1.2\n_buildNumber=7\n_buildDefines=A|B", "1.2 #7 N/A  |  A, B"},
      {"", "N/A #0 N/A"},
      {" _bundleVersion = 2.0 \r\n_buildNumber=x\r_buildDefines=CHEAT_MODE", "2.0 #0 N/A  |  CHEAT_MODE"},
      {"_bundleVersion=1\n_bundleVersion=3", "3 #0 N/A"},
      {"BundleVersion=9\n_BUNDLEVERSION=9\nno equals sign\n_buildNumber=12", "N/A #12 N/A"},
      {"_buildDefines=| ", "N/A #0 N/A  |  , "},
      {"_buildDefines=  ", "N/A #0 N/A"},
  };
  for (const auto& c : cases) {
    BuildInfo::LoadFrom(c.text);
    EXPECT_EQ(BuildInfo::AsString(true), c.description) << c.text;
    EXPECT_EQ(BuildInfo::AsString(false), c.description) << c.text;
  }
}

TEST_F(BuildInfoTest, ValuesSplitAtTheFirstEqualsSign) {
  BuildInfo::LoadFrom("_buildJob=nightly=2\n_sourceCodeVersion=abc123\n_bundleIdentifier=org.x\n"
                      "_milestoneCodename=Dawn\n_iOsAppId=42");
  EXPECT_EQ(BuildInfo::BuildJob(), "nightly=2");
  EXPECT_EQ(BuildInfo::SourceCodeVersion(), "abc123");
  EXPECT_EQ(BuildInfo::BundleIdentifier(), "org.x");
  EXPECT_EQ(BuildInfo::MilestoneCodename(), "Dawn");
  EXPECT_EQ(BuildInfo::IosAppID(), "42");
}

TEST_F(BuildInfoTest, TimestampShowsInLocalTime) {
  // POSIX zones count hours west of UTC, so XST-3 lies three hours east and 06:07 UTC shows as
  // 09:07.
  setenv("TZ", "XST-3", 1);
  tzset();
  DateTime utc(2024, 3, 5, 6, 7, 0, DateTimeKind::Utc);
  BuildInfo::LoadFrom("_bundleVersion=1.0\n_buildNumber=3\n_buildTimestamp=" + std::to_string(utc.ToFileTimeUtc()));
  EXPECT_EQ(BuildInfo::AsString(), "1.0 #3 5-Mar-2024 09:07");
  ASSERT_TRUE(BuildInfo::BuildTimestamp().has_value());
  EXPECT_EQ(BuildInfo::BuildTimestamp()->Kind(), DateTimeKind::Local);
  unsetenv("TZ");
  tzset();
}

TEST_F(BuildInfoTest, AnUnrepresentableTimestampShowsAsMissing) {
  // A negative, the largest 64-bit value, zero and a number too long for 64 bits: none may throw.
  for (const char* stamp : {"-5", "9223372036854775807", "0", "99999999999999999999"}) {
    BuildInfo::LoadFrom(std::string("_buildTimestamp=") + stamp);
    EXPECT_EQ(BuildInfo::AsString(), "N/A #0 N/A") << stamp;
  }
  BuildInfo::LoadFrom("_buildTimestamp=-5");
  EXPECT_EQ(BuildInfo::BuildTimestamp(), std::nullopt);
}

TEST_F(BuildInfoTest, PropertiesWriteThrough) {
  BuildInfo::LoadFrom("");
  BuildInfo::SetBundleVersion("4.1");
  BuildInfo::SetBuildNumber(88);
  BuildInfo::SetBuildDefines(std::vector<std::string>{"X", "Y"});
  EXPECT_EQ(BuildInfo::BuildDefines(), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(BuildInfo::AsString(), "4.1 #88 N/A  |  X, Y");
  BuildInfo::SetBuildDefines(std::nullopt);
  // Cleared defines read back as one empty string, not as an empty list.
  EXPECT_EQ(BuildInfo::BuildDefines(), (std::vector<std::string>{""}));
  BuildInfo::SetBuildTimestamp(DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc));
  // The getter returns local time, so both sides are compared in UTC.
  EXPECT_EQ(BuildInfo::BuildTimestamp()->ToUniversalTime(), DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc));
}

TEST_F(BuildInfoTest, LoadReadsTheResourceThroughTheLoader) {
  std::string asked;
  BuildInfo::SetResourceLoader([&](std::string_view name) -> std::optional<std::string> {
    asked = std::string(name);
    return "_bundleVersion=5.5";
  });
  BuildInfo::Load();
  EXPECT_EQ(asked, "BuildInfo");
  EXPECT_EQ(BuildInfo::BundleVersion(), "5.5");
  // A loader that finds nothing leaves the same defaults as empty text, and the 5.5 loaded before
  // is gone.
  BuildInfo::SetResourceLoader([](std::string_view) { return std::optional<std::string>(); });
  BuildInfo::Load();
  EXPECT_EQ(BuildInfo::AsString(), "N/A #0 N/A");
}

TEST(BuildInfoGeneratedTest, TheBuildCarriesItsGeneratedText) {
  BuildInfo::SetResourceLoader(nullptr);
  BuildInfo::Load();
  EXPECT_FALSE(BuildInfo::BundleVersion().empty());
  EXPECT_EQ(BuildInfo::BundleIdentifier(), "org.glimmerhold.game");
  EXPECT_TRUE(BuildInfo::BuildTimestamp().has_value());
  EXPECT_NE(BuildInfo::AsString().find(" #"), std::string::npos);
}

}  // namespace
}  // namespace core
