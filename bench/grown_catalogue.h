#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "engine/resources.h"

namespace bench {

// The packaged catalogue, grown by numbered copies of its familiars (same sprites, stars and prices) until the
// non-plant items number `nonPlants`; the ids of those items in catalogue order.
inline std::vector<std::string> GrowCatalogue(app::ItemDB& db, const app::CollectableGroupsDB& groups, int nonPlants) {
  nlohmann::json items = nlohmann::json::parse(engine::Resources::LoadText("Definitions/Items").value_or("[]"));
  auto isPlant = [&groups](const std::string& id) {
    const app::CollectibleGroup* group = groups.GetByItemID(id);
    return group && group->GroupType == app::CollectibleGroupType::Plants;
  };
  std::vector<std::string> ids;
  nlohmann::json familiars = nlohmann::json::array();
  for (const auto& item : items) {
    const std::string id = item["Id"];
    if (isPlant(id)) continue;
    ids.push_back(id);
    if (id.starts_with("fam_")) familiars.push_back(item);
  }
  for (int copy = 0; static_cast<int>(ids.size()) < nonPlants && !familiars.empty(); ++copy) {
    nlohmann::json item = familiars[static_cast<std::size_t>(copy) % familiars.size()];
    item["Id"] = item["Id"].get<std::string>() + "_" + std::to_string(copy);
    ids.push_back(item["Id"]);
    items.push_back(std::move(item));
  }
  db.LoadFromText(items.dump());
  return ids;
}

}  // namespace bench
