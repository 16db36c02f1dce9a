#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"

namespace world {

// One row of an area's unlock overview. The lists keep the order of the design tables; the records point into
// the design databases, which live for the whole run.
struct UnlockInfo {
  // The localisation key of the unlock's name.
  std::string UnlockName;
  // The familiar and plant groups the unlock opens, each with whether the encyclopedia holds it.
  std::vector<std::pair<const app::CollectibleGroup*, bool>> UnlockObjects;
  // The unlock's upgrades, each with whether it is Complete.
  std::vector<std::pair<const app::LocationUpgradeDefinition*, bool>> Upgrades;
  bool IsEnabled = false;
};

// One icon of a row.
struct CollectableUnlockObjectData {
  std::string SpriteName;
  glm::vec4 BackgroundColor{1.f};
  bool Done = false;
};

}  // namespace world
