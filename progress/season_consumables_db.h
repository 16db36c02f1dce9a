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
  // The ware id it is sold under.
  std::string Id;
  SeasonConsumableType Type{};
  // The chance it adds, as a share (0.1 = 10 percent).
  float Chance = 0.f;
  std::int32_t Parameter = 0;
  // Sprite names in the atlases: while held, and while not.
  std::string Active;
  std::string Disabled;
  // How long one bought for soft currency lasts, in hours.
  std::int32_t LiveHours = 0;
  // The localisation key of the text the shop shows.
  std::string Description;

  core::TimeSpan LifeTime() const { return core::TimeSpan::FromHours(LiveHours); }

  GLIMMER_RECORD(SeasonConsumable, "SeasonConsumables.SeasonConsumable", DataContract, GLIMMER_FIELD(Id),
                 GLIMMER_FIELD(Type),
                 GLIMMER_FIELD(Chance), GLIMMER_FIELD(Parameter), GLIMMER_FIELD(Active), GLIMMER_FIELD(Disabled),
                 GLIMMER_FIELD(LiveHours), GLIMMER_FIELD(Description))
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

  // The first definition sold under exactly that ware id; none for any other id.
  const SeasonConsumable* GetById(std::string_view id) const {
    for (const SeasonConsumable& consumable : SeasonConsumables)
      if (consumable.Id == id) return &consumable;
    return nullptr;
  }

  GLIMMER_RECORD(SeasonConsumablesDb, "SeasonConsumables.SeasonConsumablesDb", DataContract,
                 GLIMMER_FIELD_FLAGS(SeasonConsumables, Array))
};

}  // namespace progress
