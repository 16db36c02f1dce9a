#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "domain/progress/mod_type.h"

namespace progress {

// The subseasons as the collecting road asks them for bonuses. The subseasons manager implements it and is
// registered under it.
class ISubseasonsManager {
 public:
  virtual ~ISubseasonsManager() = default;

  // The bonus in percent of that kind for the group: the running subseason's modifiers that match, plus the
  // bait's chance for a group bound to a time of day and a weather.
  virtual std::int32_t GetAdditionalChance(const app::CollectibleGroup& group, ModType modType) = 0;
  // The same for the group of that name; 0 when there is none.
  virtual std::int32_t GetAdditionalChance(const std::string& groupName, ModType modType) = 0;
  // Rewrites the weights as whole percentages in which the entries with a bonus gain it and the others
  // shrink to fill 100; returns them.
  virtual std::vector<std::int32_t>& RecalcWeights(std::vector<std::int32_t>& weights,
                                                   const std::vector<std::int32_t>& additionalPercents) = 0;
  // Sends rating points to the game server.
  virtual void SendRatingPoints(float points) = 0;
};

// The re-weighting every subseasons manager applies (see RecalcWeights).
std::vector<std::int32_t>& RecalcSpawnWeights(std::vector<std::int32_t>& weights,
                                              const std::vector<std::int32_t>& additionalPercents);

}  // namespace progress
