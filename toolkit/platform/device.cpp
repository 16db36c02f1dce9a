/*
 * Decides the rendering settings for the device and keeps them in one lazily created instance.
 * Init first fills the model name and default settings from what the system reports, then looks
 * for the model in a semicolon-separated database whose first line names the columns. The first
 * matching row is handed over as column-value pairs to be written into Settings; with no text or
 * no match the detected values stay.
 */
#include "toolkit/platform/device.h"

#include <map>
#include <memory>
#include <regex>

#include "core/text.h"
#include "engine/log.h"
#include "engine/quality_settings.h"
#include "engine/resources.h"
#include "engine/system_info.h"
#include "toolkit/platform/quality_level_data.h"

namespace toolkit {

namespace {

std::unique_ptr<Device>& DeviceSlot() {
  static std::unique_ptr<Device> device;
  return device;
}

// The views point into text, which must outlive them. "\r\n" counts as one break, so "a\r\nb"
// gives "a" and "b". Empty lines in between are kept, but a final break adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool AllEmpty(const std::vector<std::string>& cells) {
  for (const auto& c : cells)
    if (!c.empty()) return false;
  return true;
}

}  // namespace

Device& Device::Instance() {
  auto& slot = DeviceSlot();
  if (!slot) {
    // The slot is filled before Init runs, so a nested Instance() call would get this object
    // rather than start a second one.
    slot = std::make_unique<Device>();
    slot->Init();
  }
  return *slot;
}

// References obtained from Instance() dangle after this.
void Device::ResetInstance() { DeviceSlot().reset(); }

void Device::Init() {
  // Detection must come first: the database lookup matches against ModelName, and its row is
  // written over the detected settings.
  AutoDetectCapabilities();
  if (TryLoadFromDeviceDatabase()) engine::Log::Info("Loaded additional device information from device database");
}

void Device::AutoDetectCapabilities() {
  const auto& info = engine::SystemInfo::Current();
  ModelName = info.deviceModel;
  OS = OperatingSystem::Android;
  Settings.EnableAntialiasing = false;
  Settings.ShadowsType =
      info.supportsRenderTextures && info.supportsImageEffects ? ShadowsType::Rendered : ShadowsType::MultiBlob;
  Settings.TargetFPS = 60;
  SelectQualityProfile();
}

void Device::SelectQualityProfile() {
  auto names = engine::QualitySettings::Names();
  // A project without quality levels gets the empty profile.
  Settings.QualityProfile = names.empty() ? std::string() : names.front();
  auto data = QualityLevelData::Load();
  if (!data) return;
  for (const auto& level : data->Levels) {
    if (Settings.EnableAntialiasing && level.AntiAliasing != 0) {
      Settings.QualityProfile = level.Name;
      break;
    }
  }
}

bool Device::TryLoadFromDeviceDatabase() {
  auto text = engine::Resources::LoadText(DefaultDeviceDatabasePath);
  if (!text) {
    engine::Log::Warning("Device database not loaded");
    return false;
  }
  auto lines = SplitLines(*text);
  if (lines.empty()) return false;
  const auto header = SplitAndTrimLine(lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    auto cells = SplitAndTrimLine(lines[i]);
    // A blank line has no cells and a line like ";;" only empty ones; both are skipped.
    if (AllEmpty(cells)) continue;
    if (!ModelMatches(FindValue("ModelName", header, cells), ModelName)) continue;
    std::map<std::string, std::string> pairs;
    // A short row yields pairs only for the columns it reaches, and cells beyond the header are
    // dropped.
    for (std::size_t c = 0; c < header.size() && c < cells.size(); ++c) {
      if (!pairs.emplace(header[c], cells[c]).second)
        engine::Log::Warning("Device database: column '" + header[c] + "' appears twice; the first one is used");
    }
    core::ReflectionUtils::InitObjectFromDictionary(Settings, pairs);
    return true;
  }
  return false;
}

std::vector<std::string> Device::SplitAndTrimLine(std::string_view line) {
  std::vector<std::string> cells;
  if (line.empty()) return cells;
  std::size_t start = 0;
  while (true) {
    std::size_t semicolon = line.find(';', start);
    // Without a further semicolon the count is huge and substr clamps it to the line's end, so "a;
    // b;" gives "a", "b" and "".
    cells.emplace_back(core::TrimWhiteSpace(line.substr(start, semicolon - start)));
    if (semicolon == std::string_view::npos) break;
    start = semicolon + 1;
  }
  return cells;
}

std::string Device::FindValue(std::string_view key, const std::vector<std::string>& keys,
                              const std::vector<std::string>& values) {
  // A column missing from the header and a row too short to reach it both give an empty string.
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return i < values.size() ? values[i] : std::string();
  return {};
}

bool Device::ModelMatches(const std::string& cell, const std::string& model) {
  // Equality is tried first so that a name holding regex characters, such as "X (2)", still
  // matches itself.
  if (core::EqualsIgnoreCaseAscii(cell, model)) return true;
  try {
    return std::regex_match(model, std::regex("^" + cell + "$", std::regex::ECMAScript | std::regex::icase));
  } catch (const std::regex_error& e) {
    engine::Log::Error("Device database: model '" + cell + "' is not a valid regular expression: " + e.what());
    return false;
  }
}

}  // namespace toolkit
