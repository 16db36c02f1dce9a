#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/items/collectable_groups_db.h"
#include "app/items/item.h"
#include "app/items/item_db.h"
#include "engine/log.h"

namespace collecting {

// The texture name of the group's card for that star level: the items are walked in order up to the first
// one without a `Component` (a FamiliarComponent or a PlantComponent); the item whose Star equals `stars`
// gives the name, a later match replacing an earlier one. None found, or an item missing from the
// catalogue: "" with an error line naming the group (the card still shows, without a picture).
template <class Component>
std::string CardPicture(std::string_view owner, const app::CollectibleGroup& group, const app::ItemDB* itemDb,
                        std::int32_t stars) {
  std::string picture;
  for (const std::string& id : group.ItemsId) {
    std::shared_ptr<const app::Item> item = itemDb ? itemDb->GetById(id) : nullptr;
    if (!item) {
      // Appended piece by piece: GCC 12's optimiser warns of a false overlap on a chain of temporaries.
      std::string line = "[";
      line.append(owner).append("] No item ").append(id).append(" of group ").append(group.Name);
      engine::Log::Error(line);
      break;
    }
    const Component* component = item->GetComponent<Component>();
    if (!component) break;
    if (component->Star == stars) picture = app::ItemExtensions::GetTextureName(*item);
  }
  if (picture.empty()) {
    std::string line = "[";
    line.append(owner).append("] No picture for ").append(std::to_string(stars)).append(" stars of group ");
    line.append(group.Name);
    engine::Log::Error(line);
  }
  return picture;
}

}  // namespace collecting
