/*
 * Looks definitions up in the design data, and answers questions about a held consumable with an
 * error line and no value, since none is held.
 */
#include "progress/empty_season_consumables_model.h"

#include <string>

#include "toolkit/debug/debug_log_extensions.h"

namespace progress {

// Null when the database is missing, as well as when it has no such type.
const SeasonConsumable* EmptySeasonConsumablesModel::GetSeasonConsumableByType(SeasonConsumableType type) const {
  return SeasonConsumablesDb ? SeasonConsumablesDb->GetByType(type) : nullptr;
}

std::optional<core::DateTime> EmptySeasonConsumablesModel::GetExpireTime(SeasonConsumableType type) const {
  toolkit::DebugLogExtensions::LogError(*this, "No " + core::EnumToString(type) + " held: it has no expiry");
  return std::nullopt;
}

std::optional<app::CurrencyType> EmptySeasonConsumablesModel::GetConsumableCurrency(SeasonConsumableType type) const {
  toolkit::DebugLogExtensions::LogError(*this, "No " + core::EnumToString(type) + " held: it has no currency");
  return std::nullopt;
}

}  // namespace progress
