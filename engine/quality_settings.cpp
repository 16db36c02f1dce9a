/*
 * Holds one process-wide table of quality levels with the index of the selected one. The accessors
 * go through Get(), which loads the JSON resource when the slot is empty, while Install() fills
 * the slot directly and Reset() empties it. The stored index names an existing level, or is 0 when
 * there are none.
 */
#include "engine/quality_settings.h"

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

namespace {

struct Table {
  std::vector<QualityLevelSettings> levels;
  int current = 0;
};

std::optional<Table>& QualityTable() {
  static std::optional<Table> table;
  return table;
}

Table LoadTable() {
  Table table;
  auto json = Resources::LoadJson(QualitySettings::kTableResource);
  if (!json) {
    Log::Warning("[QualitySettings] '" + std::string(QualitySettings::kTableResource) + "' not found: no quality levels");
    // The empty table still fills the slot in Get(), so the load is not tried again until Reset().
    return table;
  }
  try {
    // A missing "levels" or "name" throws, whereas a missing "antiAliasing" means 0.
    for (const auto& level : json->at("levels"))
      table.levels.push_back({level.at("name").get<std::string>(), level.value("antiAliasing", 0)});
    table.current = json->value("current", 0);
  } catch (const nlohmann::json::exception& e) {
    Log::Error("[QualitySettings] '" + std::string(QualitySettings::kTableResource) + "' refused: " + e.what());
    // Returns a new table so that levels read before the bad one are dropped too.
    return {};
  }
  if (table.current < 0 || table.current >= static_cast<int>(table.levels.size())) table.current = 0;
  return table;
}

Table& Get() {
  auto& slot = QualityTable();
  if (!slot) slot = LoadTable();
  return *slot;
}

}  // namespace

std::vector<std::string> QualitySettings::Names() {
  std::vector<std::string> names;
  for (const auto& level : Get().levels) names.push_back(level.name);
  return names;
}

int QualitySettings::GetQualityLevel() { return Get().current; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  Table& table = Get();
  if (index < 0 || index >= static_cast<int>(table.levels.size())) {
    Log::Warning("[QualitySettings] No quality level " + std::to_string(index) + " (there are " +
                 std::to_string(table.levels.size()) + ")");
    return;
  }
  table.current = index;
}

int QualitySettings::GetAntiAliasing() {
  const Table& table = Get();
  return table.levels.empty() ? 0 : table.levels[static_cast<std::size_t>(table.current)].antiAliasing;
}

// The reference points into the slot, so Install() or Reset() ends its use.
const std::vector<QualityLevelSettings>& QualitySettings::Levels() { return Get().levels; }

void QualitySettings::Install(std::vector<QualityLevelSettings> levels, int current) {
  QualityTable() = Table{std::move(levels), current};
  // The size is read from the slot because `levels` has been moved from.
  if (current < 0 || current >= static_cast<int>(QualityTable()->levels.size())) QualityTable()->current = 0;
}

void QualitySettings::Reset() { QualityTable().reset(); }

ScopedQualitySettings::ScopedQualitySettings(std::vector<QualityLevelSettings> levels, int current) {
  // Looks at the slot itself, not Get(), so a table not yet loaded stays unloaded and the
  // destructor resets instead of restoring.
  if (QualityTable()) previous_ = Saved{QualityTable()->levels, QualityTable()->current};
  QualitySettings::Install(std::move(levels), current);
}

ScopedQualitySettings::~ScopedQualitySettings() {
  if (previous_) QualitySettings::Install(std::move(previous_->levels), previous_->current);
  else QualitySettings::Reset();
}

}  // namespace engine
