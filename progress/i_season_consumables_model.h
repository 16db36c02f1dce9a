#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/date_time.h"
#include "domain/app/currency.h"
#include "domain/progress/season_consumable_state.h"
#include "engine/event.h"
#include "progress/season_consumables_db.h"

namespace progress {

// The season consumables the player holds, as the collecting code reads them.
class ISeasonConsumablesModel {
 public:
  virtual ~ISeasonConsumablesModel() = default;
  virtual bool HasConsumable(SeasonConsumableType type) const = 0;
  // The definition; none when the database has none of that type.
  virtual const SeasonConsumable* GetSeasonConsumableByType(SeasonConsumableType type) const = 0;
  // The definition's Chance * 100 while the season is open and one is held, else 0.
  virtual std::int32_t GetConsumableIntChance(SeasonConsumableType type) const = 0;
  // The definition's Parameter while the season is open and one is held, else none.
  virtual std::optional<std::int32_t> GetConsumableParameter(SeasonConsumableType type) const = 0;
  // The held one's expiry; none, with an error line, when none is held.
  virtual std::optional<core::DateTime> GetExpireTime(SeasonConsumableType type) const = 0;
  // The currency the held one was bought with; none, with an error line, when none is held.
  virtual std::optional<app::CurrencyType> GetConsumableCurrency(SeasonConsumableType type) const = 0;
  // The definition a ware id names (the consumable's type name, "Bait"); none for any other id.
  virtual const SeasonConsumable* IsSeasonConsumable(std::string_view id) const = 0;
  // Raised when the held consumables change.
  virtual engine::Event<>& ConsumableChanged() = 0;
};

}  // namespace progress
