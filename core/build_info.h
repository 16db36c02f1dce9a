#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/reflection_utils.h"

namespace core {

// What the packaged "BuildInfo" text says about this build: key=value lines named after the fields below.
// It is read at first use.
class BuildInfo {
 public:
  BuildInfo() = delete;

  static constexpr std::string_view BuildInfoPath = "BuildInfo";
  static constexpr std::string_view TimestampFormat = "d-MMM-yyyy HH':'mm";

  // Where the resource text comes from: a function from a resource name to its text (absent when missing).
  // By default (and after setting null) it is the text generated into the build; the app points it at the
  // resource store.
  using ResourceLoader = std::function<std::optional<std::string>(std::string_view name)>;
  static void SetResourceLoader(ResourceLoader loader);

  // Reads the resource through the loader; a missing resource leaves every field at its default.
  static void Load();
  // Replaces every field from the given text (defaults first): lines broken at "\n", "\r\n" or "\r"; a line
  // without "=" is skipped; key and value split at the first "=" and trimmed; the last duplicate wins; keys
  // are the field names, underscore included, matched exactly.
  static void LoadFrom(std::string_view text);

  static std::string BundleIdentifier();
  static void SetBundleIdentifier(std::string value);
  static std::string BundleVersion();
  static void SetBundleVersion(std::string value);
  static std::string SourceCodeVersion();
  static void SetSourceCodeVersion(std::string value);
  static std::string BuildJob();
  static void SetBuildJob(std::string value);
  static int BuildNumber();
  static void SetBuildNumber(int value);
  static std::string MilestoneCodename();
  static void SetMilestoneCodename(std::string value);
  static std::string IosAppID();
  static void SetIosAppID(std::string value);

  // The build time in local time; absent when the stored file time is not a valid moment.
  static std::optional<DateTime> BuildTimestamp();
  static void SetBuildTimestamp(const DateTime& value);
  // The compile switches, split at every "|"; setting joins them with "|" (absent gives "").
  static std::vector<std::string> BuildDefines();
  static void SetBuildDefines(const std::optional<std::vector<std::string>>& defines);

  // "{version} #{number} {time}[  |  {switches}]", with "N/A" for a missing version or time. The flag does
  // not change the text.
  static std::string AsString(bool alwaysFullInfo = false);

  static const TypeMembers<BuildInfo>& Members();

 private:
  static void EnsureLoaded();
  static void ResetFields();

  static std::string _bundleIdentifier;
  static std::string _bundleVersion;
  static std::string _sourceCodeVersion;
  static std::int32_t _buildNumber;
  static std::int64_t _buildTimestamp;
  static std::string _buildJob;
  static std::string _buildDefines;
  static std::string _milestoneCodename;
  static std::string _iOsAppId;
};

// "d-MMM-yyyy HH:mm" with English month abbreviations, e.g. "5-Mar-2024 09:07".
std::string FormatBuildTimestamp(const DateTime& time);

}  // namespace core
