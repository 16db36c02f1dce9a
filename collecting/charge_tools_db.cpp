/*
 * Loads the charge-tool definitions and answers look-ups over them. Load refuses an asset with a
 * repeated id, then lets Validate drop or correct unusable records, so look-ups see the reduced
 * lists. Look-ups scan the vectors in order and return pointers into them, which hold only while
 * the vectors keep their size; Validate must therefore run before anyone keeps such a pointer.
 */
#include "collecting/charge_tools_db.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "app/definitions/definition_asset.h"
#include "app/definitions/tools_db.h"
#include "core/truncate_to_int.h"
#include "engine/log.h"
#include "toolkit/debug/debug_log_extensions.h"

namespace collecting {
namespace {

// A number outside the enumeration has no name, and that is how it is recognised.
template <class E>
bool IsDefined(E value) {
  return !core::EnumName(value).empty();
}

void Error(const std::string& text) { engine::Log::Error("[ChargeToolsDb] " + text); }

std::string Named(std::string_view kind, std::string_view id) {
  return std::string(kind) + " \"" + std::string(id) + "\"";
}

// Removes the records that fail the check and returns true when none did. The predicate runs once
// per record, so a check that logs writes one line for each record it rejects.
template <class Record, class Check>
bool LeaveOut(std::vector<Record>& records, Check usable) {
  const auto before = records.size();
  std::erase_if(records, [&](const Record& r) { return !usable(r); });
  return records.size() == before;
}

}  // namespace

std::int32_t ChargeDbItem::RestoreSpeed() const {
  if (!HasPeriod()) return 0;
  // Both operands become float before dividing: as integers, any delta below the period would give
  // 0. A delta of 1 over 64 seconds is 0.015625 per second, 56.25 per hour, returned as 56.
  const float perSecond = static_cast<float>(ChargeTimeDelta) / static_cast<float>(TimeSpan);
  return core::TruncateToInt(perSecond * static_cast<float>(SECONDS_IN_HOUR));
}

std::int32_t Battery::RestorePowerPercented() const {
  // The fraction is cut, not rounded: 0.375 gives 37.
  return core::TruncateToInt(RestorePower * static_cast<float>(PERCENTAGE));
}

std::shared_ptr<ChargeToolsDb> ChargeToolsDb::Load(std::string_view resource) {
  auto db = app::DefinitionAsset::Load<ChargeToolsDb>(resource);
  if (!db) return nullptr;
  // Checked before Validate removes anything, so the indexes in the message match the asset's
  // lists, and a repeated id counts even on a record that would be left out.
  if (std::string duplicate = db->FindDuplicateId(); !duplicate.empty()) {
    engine::Log::Error("[DefinitionAsset] Can't read the data asset '" + std::string(resource) + "': " + duplicate);
    return nullptr;
  }
  // The result is not used: a database with reported faults is still returned, without the records
  // that were left out.
  db->Validate();
  return db;
}

std::string ChargeToolsDb::FindDuplicateId() const {
  std::unordered_map<std::string, std::string> seen;
  std::string found;
  // The emplace keeps the first place an id was seen. With "x" in ChargeTools[0] and Batteries[1],
  // the text names Batteries[1] as the repeat and ChargeTools[0] as the holder. Once a repeat is
  // found, later records are passed over. The three lists share one map, so ids must differ across
  // kinds too.
  auto visit = [&](const IdItem& item, const char* list, std::size_t index) {
    if (!found.empty()) return;
    std::string where = std::string(list) + "[" + std::to_string(index) + "]";
    auto [it, added] = seen.emplace(item.Id, where);
    if (!added) found = "the Id \"" + item.Id + "\" of " + where + " is already the Id of " + it->second;
  };
  for (std::size_t i = 0; i < ChargeTools.size(); ++i) visit(ChargeTools[i], "ChargeTools", i);
  for (std::size_t i = 0; i < Batteries.size(); ++i) visit(Batteries[i], "Batteries", i);
  for (std::size_t i = 0; i < BatterySlots.size(); ++i) visit(BatterySlots[i], "BatterySlots", i);
  return found;
}

bool ChargeToolsDb::Validate() {
  bool ok = true;
  // The &= evaluates its right side even when ok is already false. A short-circuiting && would
  // skip the later removals after the first fault.
  ok &= LeaveOut(ChargeTools, [](const ChargeDbItem& tool) {
    if (tool.ToolType != ToolType::CameraCharge && tool.ToolType != ToolType::ShovelCharge) {
      Error(Named("Tool", tool.Id) + " has the tool type " + core::EnumToString(tool.ToolType) +
            ", which is not a chargeable tool; it is left out");
      return false;
    }
    if (!IsDefined(tool.CurrencyType)) {
      Error(Named("Tool", tool.Id) + " has no currency " + std::to_string(core::ToInt(tool.CurrencyType)) +
            "; it is left out");
      return false;
    }
    return true;
  });
  // These faults are reported but the tool stays in the list, so code that uses it must still
  // expect a period or MaxCharge of 0 or less.
  for (const ChargeDbItem& tool : ChargeTools) {
    if (!tool.HasPeriod()) {
      Error(Named("Tool", tool.Id) + " needs a TimeSpan > 0, has " + std::to_string(tool.TimeSpan) +
            "; it gets no recharge timer");
      ok = false;
    }
    if (tool.MaxCharge <= 0) {
      Error(Named("Tool", tool.Id) + " needs a MaxCharge > 0, has " + std::to_string(tool.MaxCharge));
      ok = false;
    } else if (tool.ChargeStartCount > tool.MaxCharge) {
      Error(Named("Tool", tool.Id) + " starts with " + std::to_string(tool.ChargeStartCount) +
            " charge, above its MaxCharge " + std::to_string(tool.MaxCharge));
      ok = false;
    }
  }
  ok &= LeaveOut(Batteries, [](const Battery& battery) {
    if (!IsDefined(battery.Type)) {
      Error(Named("Battery", battery.Id) + " has no battery type " + std::to_string(core::ToInt(battery.Type)) +
            "; it is left out");
      return false;
    }
    // Written so that NaN is refused too.
    if (!(battery.RestorePower > 0.f && battery.RestorePower <= 1.f)) {
      Error(Named("Battery", battery.Id) + " needs a RestorePower in (0, 1], has " +
            std::to_string(battery.RestorePower) + "; it is left out");
      return false;
    }
    return true;
  });
  ok &= LeaveOut(BatterySlots, [](const collecting::BatterySlots& slots) {
    if (!IsDefined(slots.SlotType) || !IsDefined(slots.CurrencyType)) {
      Error(Named("Slot group", slots.Id) + " has no slot type " + std::to_string(core::ToInt(slots.SlotType)) +
            " or currency " + std::to_string(core::ToInt(slots.CurrencyType)) + "; it is left out");
      return false;
    }
    return true;
  });
  for (collecting::BatterySlots& slots : BatterySlots) {
    // The count is raised to 0 first because std::clamp needs its lower bound not above its upper
    // one. Open 5 of 3 becomes 3 of 3; open 2 of -1 becomes 0 of 0.
    const std::int32_t count = std::max(0, slots.SlotCount);
    const std::int32_t open = std::clamp(slots.Open, 0, count);
    if (open != slots.Open || count != slots.SlotCount) {
      Error(Named("Slot group", slots.Id) + " opens " + std::to_string(slots.Open) + " of " +
            std::to_string(slots.SlotCount) + " slots; taken as " + std::to_string(open) + " of " +
            std::to_string(count));
      slots.Open = open;
      slots.SlotCount = count;
      ok = false;
    }
  }
  // Runs after the removals, so a type whose only battery was left out above is reported here as
  // well.
  for (BatteryType type : core::EnumValues<BatteryType>()) {
    if (!GetBatteryByType(type)) {
      Error("No battery of type " + core::EnumToString(type) + ": that type counts as having no battery");
      ok = false;
    }
  }
  for (BatterySlotType type : core::EnumValues<BatterySlotType>()) {
    if (!GetSlotsByType(type)) {
      Error("No slot group of type " + core::EnumToString(type) + ": its slots stay closed");
      ok = false;
    }
  }
  return ok;
}

bool ChargeToolsDb::CheckCameraStats(const app::ToolsDB& toolsDb) const {
  bool ok = true;
  for (const ChargeDbItem* camera : Cameras()) {
    // Levels must match exactly; stats for a neighbouring level do not count.
    const bool found = std::any_of(toolsDb.CameraStats.begin(), toolsDb.CameraStats.end(),
                                   [&](const app::CameraStats& stats) { return stats.CameraLevel == camera->Level; });
    if (!found) {
      Error(Named("Camera", camera->Id) + " has level " + std::to_string(camera->Level) +
            ", which has no camera stats in the tools database");
      ok = false;
    }
  }
  return ok;
}

void ChargeToolsDb::WarnMissing(std::string_view id) const {
  toolkit::DebugLogExtensions::LogWarning(*this, "Can't find item with id " + std::string(id));
}

// The pointers lead into ChargeTools and are not copies.
std::vector<const ChargeDbItem*> ChargeToolsDb::Cameras() const {
  std::vector<const ChargeDbItem*> found;
  for (const ChargeDbItem& tool : ChargeTools)
    if (tool.ToolType == ToolType::CameraCharge) found.push_back(&tool);
  return found;
}

std::vector<const ChargeDbItem*> ChargeToolsDb::Tools() const {
  std::vector<const ChargeDbItem*> found;
  for (const ChargeDbItem& tool : ChargeTools)
    if (tool.ToolType == ToolType::ShovelCharge) found.push_back(&tool);
  return found;
}

const ChargeDbItem* ChargeToolsDb::GetToolById(std::string_view id) const {
  // The search itself is silent; only this wrapper adds the warning.
  const ChargeDbItem* tool = FindToolById(id);
  if (!tool) WarnMissing(id);
  return tool;
}

const ChargeDbItem* ChargeToolsDb::FindToolById(std::string_view id) const {
  for (const ChargeDbItem& tool : ChargeTools)
    if (tool.Id == id) return &tool;
  return nullptr;
}

Battery* ChargeToolsDb::GetBatteryById(std::string_view id) {
  for (Battery& battery : Batteries)
    if (battery.Id == id) return &battery;
  WarnMissing(id);
  return nullptr;
}

Battery* ChargeToolsDb::GetBatteryByType(BatteryType type) {
  for (Battery& battery : Batteries)
    if (battery.Type == type) return &battery;
  return nullptr;
}

Battery* ChargeToolsDb::GetBatteryWithLowestCapacity() {
  Battery* lowest = nullptr;
  // The strict comparison keeps the earlier battery on a tie.
  for (Battery& battery : Batteries)
    if (!lowest || battery.RestorePower < lowest->RestorePower) lowest = &battery;
  return lowest;
}

std::vector<Battery*> ChargeToolsDb::GetBatteries(const core::OrderedMap<std::string, std::int32_t>& ids) {
  std::vector<Battery*> found;
  for (const auto& [id, count] : ids) {
    // Searches directly instead of calling GetBatteryById, which would log a warning for each
    // unknown id.
    auto it = std::find_if(Batteries.begin(), Batteries.end(), [&](const Battery& b) { return b.Id == id; });
    if (it == Batteries.end()) continue;
    // Only batteries named in the map are written. One that is absent keeps the Quantity of an
    // earlier call, so read the returned list and not the whole of Batteries.
    it->Quantity = count;
    found.push_back(&*it);
  }
  return found;
}

const IdItem* ChargeToolsDb::GetItemById(std::string_view id) const {
  // Uses the silent search because a miss among the tools is no miss yet: GetToolById would warn
  // about every battery and slot group id.
  if (const ChargeDbItem* tool = FindToolById(id)) return tool;
  for (const Battery& battery : Batteries)
    if (battery.Id == id) return &battery;
  for (const collecting::BatterySlots& slots : BatterySlots)
    if (slots.Id == id) return &slots;
  WarnMissing(id);
  return nullptr;
}

const collecting::BatterySlots* ChargeToolsDb::GetSlotsByType(BatterySlotType type) const {
  // The first group of the type wins; null means that the type has no usable group.
  for (const collecting::BatterySlots& slots : BatterySlots)
    if (slots.SlotType == type) return &slots;
  return nullptr;
}

}  // namespace collecting
