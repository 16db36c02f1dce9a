/*
 * Keeps facts about the build in static fields that are filled from key=value text at first use.
 * Getters and setters go through EnsureLoaded, which calls Load until something has been loaded;
 * Load fetches the text from the current loader, and LoadFrom parses it and assigns the fields by
 * name through the table in Members. Setters change the values in memory, and a later Load or
 * LoadFrom replaces them. The state is shared by the whole process without a lock, so concurrent
 * use needs care from the callers.
 */
#include "core/build_info.h"

#include <cstdio>
#include <map>

#include "core/build_info_text.h"
#include "core/ordered_map.h"
#include "core/text.h"

namespace core {
namespace {

// The default loader answers to one name, BuildInfoPath, and reports any other resource as absent.
std::optional<std::string> GeneratedResource(std::string_view name) {
  if (name == BuildInfo::BuildInfoPath) return std::string(kGeneratedBuildInfo);
  return std::nullopt;
}

BuildInfo::ResourceLoader& Loader() {
  static BuildInfo::ResourceLoader loader = GeneratedResource;
  return loader;
}

bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

std::string BuildInfo::_bundleIdentifier;
std::string BuildInfo::_bundleVersion;
std::string BuildInfo::_sourceCodeVersion;
std::int32_t BuildInfo::_buildNumber = 0;
std::int64_t BuildInfo::_buildTimestamp = 0;
std::string BuildInfo::_buildJob;
std::string BuildInfo::_buildDefines;
std::string BuildInfo::_milestoneCodename;
std::string BuildInfo::_iOsAppId;

// The names given here are the keys LoadFrom looks for, so renaming one means changing the text
// too. A field left out of this table would keep its default whatever the text says. The
// non-public mark goes with the NonPublic flag that LoadFrom passes.
const TypeMembers<BuildInfo>& BuildInfo::Members() {
  static const TypeMembers<BuildInfo> members = [] {
    TypeMembers<BuildInfo> m;
    TypeMembers<BuildInfo>::Options hidden{.IsPublic = false};
    m.StaticField("_bundleIdentifier", &_bundleIdentifier, hidden)
        .StaticField("_bundleVersion", &_bundleVersion, hidden)
        .StaticField("_sourceCodeVersion", &_sourceCodeVersion, hidden)
        .StaticField("_buildNumber", &_buildNumber, hidden)
        .StaticField("_buildTimestamp", &_buildTimestamp, hidden)
        .StaticField("_buildJob", &_buildJob, hidden)
        .StaticField("_buildDefines", &_buildDefines, hidden)
        .StaticField("_milestoneCodename", &_milestoneCodename, hidden)
        .StaticField("_iOsAppId", &_iOsAppId, hidden);
    return m;
  }();
  return members;
}

void BuildInfo::SetResourceLoader(ResourceLoader loader) {
  // An empty function is replaced by the default, so Load can call the loader without a check.
  // Fields already loaded stay as they are until Load is called again.
  Loader() = loader ? std::move(loader) : ResourceLoader(GeneratedResource);
}

void BuildInfo::ResetFields() {
  _bundleIdentifier.clear();
  _bundleVersion.clear();
  _sourceCodeVersion.clear();
  _buildNumber = 0;
  _buildTimestamp = 0;
  _buildJob.clear();
  _buildDefines.clear();
  _milestoneCodename.clear();
  _iOsAppId.clear();
}

void BuildInfo::Load() {
  std::optional<std::string> text = Loader()(BuildInfoPath);
  if (text) {
    LoadFrom(*text);
  } else {
    ResetFields();
    // A missing resource still counts as loaded, so later getters do not ask the loader again.
    Loaded() = true;
  }
}

void BuildInfo::LoadFrom(std::string_view text) {
  // Keys absent from the text are not assigned, so without this reset they would keep values from
  // an earlier load.
  ResetFields();
  Loaded() = true;
  OrderedMap<std::string, std::string> values;
  for (const auto& line : SplitLines(text)) {
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first '=' separates, so "a = b=c" gives the key "a" and the value "b=c".
    values.insert_or_assign(std::string(TrimWhiteSpace(std::string_view(line).substr(0, eq))),
                            std::string(TrimWhiteSpace(std::string_view(line).substr(eq + 1))));
  }
  ReflectionUtils::InitObjectFromDictionary<BuildInfo>(nullptr, values, BindingFlags::NonPublic | BindingFlags::Static);
}

void BuildInfo::EnsureLoaded() {
  if (!Loaded()) Load();
}

std::string BuildInfo::BundleIdentifier() {
  EnsureLoaded();
  return _bundleIdentifier;
}
void BuildInfo::SetBundleIdentifier(std::string value) {
  // Loading comes first here and in the other setters; otherwise the next read would load the text
  // and overwrite the value just set.
  EnsureLoaded();
  _bundleIdentifier = std::move(value);
}
std::string BuildInfo::BundleVersion() {
  EnsureLoaded();
  return _bundleVersion;
}
void BuildInfo::SetBundleVersion(std::string value) {
  EnsureLoaded();
  _bundleVersion = std::move(value);
}
std::string BuildInfo::SourceCodeVersion() {
  EnsureLoaded();
  return _sourceCodeVersion;
}
void BuildInfo::SetSourceCodeVersion(std::string value) {
  EnsureLoaded();
  _sourceCodeVersion = std::move(value);
}
std::string BuildInfo::BuildJob() {
  EnsureLoaded();
  return _buildJob;
}
void BuildInfo::SetBuildJob(std::string value) {
  EnsureLoaded();
  _buildJob = std::move(value);
}
int BuildInfo::BuildNumber() {
  EnsureLoaded();
  return _buildNumber;
}
void BuildInfo::SetBuildNumber(int value) {
  EnsureLoaded();
  _buildNumber = value;
}
std::string BuildInfo::MilestoneCodename() {
  EnsureLoaded();
  return _milestoneCodename;
}
void BuildInfo::SetMilestoneCodename(std::string value) {
  EnsureLoaded();
  _milestoneCodename = std::move(value);
}
std::string BuildInfo::IosAppID() {
  EnsureLoaded();
  return _iOsAppId;
}
void BuildInfo::SetIosAppID(std::string value) {
  EnsureLoaded();
  _iOsAppId = std::move(value);
}

std::optional<DateTime> BuildInfo::BuildTimestamp() {
  EnsureLoaded();
  // A file time outside the calendar's range counts as no time at all.
  if (_buildTimestamp < 0 || _buildTimestamp > DateTime::MaxTicks - DateTime::FileTimeOffset) return std::nullopt;
  return DateTime::FromFileTimeUtc(_buildTimestamp).ToLocalTime();
}

void BuildInfo::SetBuildTimestamp(const DateTime& value) {
  EnsureLoaded();
  _buildTimestamp = value.ToFileTimeUtc();
}

std::vector<std::string> BuildInfo::BuildDefines() {
  EnsureLoaded();
  return Split(_buildDefines, '|');
}

void BuildInfo::SetBuildDefines(const std::optional<std::vector<std::string>>& defines) {
  EnsureLoaded();
  _buildDefines = defines ? Join(*defines, "|") : std::string();
}

std::string BuildInfo::AsString(bool /*alwaysFullInfo*/) {
  EnsureLoaded();
  std::string version = _bundleVersion.empty() ? "N/A" : _bundleVersion;
  // Zero is the default and stands for no time given. BuildTimestamp would turn it into a moment
  // around the start of 1601, so it is kept out here.
  std::optional<DateTime> timestamp = _buildTimestamp > 0 ? BuildTimestamp() : std::nullopt;
  std::string time = timestamp ? FormatBuildTimestamp(*timestamp) : "N/A";
  std::string defines = Join(BuildDefines(), ", ");
  // With switches A and B the result reads "1.2.0 #45 5-Mar-2024 09:07  |  A, B"; without any it
  // ends after the time.
  std::string separator = TrimWhiteSpace(defines).empty() ? "" : "  |  ";
  return version + " #" + std::to_string(_buildNumber) + " " + time + separator + defines;
}

std::string FormatBuildTimestamp(const DateTime& time) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The longest date of a four-digit year, such as "31-Dec-9999 23:59", takes 17 characters and
  // the terminator.
  char buffer[32];
  // Months count from 1 and the table from 0.
  std::snprintf(buffer, sizeof buffer, "%d-%s-%04d %02d:%02d", time.Day(), kMonths[time.Month() - 1], time.Year(),
                time.Hour(), time.Minute());
  return buffer;
}

}  // namespace core
