#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum_info.h"
#include "core/time_span.h"
#include "domain/app/record_info.h"
#include "domain/progress/season_consumable_state.h"

namespace progress {

// One season consumable: the bait, lens or tripod that raises the chances of a season's catches.
struct SeasonConsumable {
  SeasonConsumableType Type{};
  // The chance it adds, as a share (0.1 = 10 percent).
  float Chance = 0.f;
  std::int32_t Parameter = 0;
  // Sprite names in the atlases: while held, and while not.
  std::string Active;
  std::string Disabled;
  // How long one bought for soft currency lasts, in hours.
  std::int32_t LifeTime = 0;
  // The localisation key of the text the shop shows.
  std::string Description;

  core::TimeSpan LifeTimeSpan() const { return core::TimeSpan::FromHours(LifeTime); }

  GLIMMER_RECORD(SeasonConsumable, "SeasonConsumables.SeasonConsumable", DataContract, GLIMMER_FIELD(Type),
                 GLIMMER_FIELD(Chance), GLIMMER_FIELD(Parameter), GLIMMER_FIELD(Active), GLIMMER_FIELD(Disabled),
                 GLIMMER_FIELD(LifeTime), GLIMMER_FIELD(Description))
};

// The season consumables, a design data asset.
struct SeasonConsumablesDb {
  std::vector<SeasonConsumable> SeasonConsumables;

  // The first definition of that type; none when there is no such definition.
  const SeasonConsumable* GetByType(SeasonConsumableType type) const {
    for (const SeasonConsumable& consumable : SeasonConsumables)
      if (consumable.Type == type) return &consumable;
    return nullptr;
  }

  // The definition a ware id names: the shops sell each consumable under its type's name ("Bait"). None for
  // any other id.
  const SeasonConsumable* GetById(std::string_view id) const {
    auto type = core::EnumFromName<SeasonConsumableType>(id);
    return type ? GetByType(*type) : nullptr;
  }

  GLIMMER_RECORD(SeasonConsumablesDb, "SeasonConsumables.SeasonConsumablesDb", DataContract,
                 GLIMMER_FIELD_FLAGS(SeasonConsumables, Array))
};

}  // namespace progress
