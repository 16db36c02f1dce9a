#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "core/di/injectable.h"
#include "domain/app/inventory_id.h"

namespace app {

// The questions that need both the item catalogue and the collectable groups.
class ItemsDatabase : public core::di::Injectable, public core::di::IDependent {
 public:
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;

  void OnInjected() override {}

  // The item's icon name; "" with the error "Can't find <itemName>!" when it has none. `star` is not used.
  std::string GetIconName(std::string_view itemName, std::int32_t star) const;
  // The icon of the group's item for element 0 (plants) or element 2 (familiars); "" with the error
  // "Can't find <groupId>!" for a missing group or one of another type.
  std::string GetGroupIconName(std::string_view groupId) const;
  // Familiar, else Plant, else Item (inventoriable), else Texture (also for an unknown id).
  InventoryType GetInventoryType(std::string_view itemName) const;
  // The groups of that kind (Familiar or Plant); empty for other types.
  std::vector<const CollectibleGroup*> GetList(InventoryType inventoryType) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("ItemDB", ItemDB);
    d("CollectableGroupsDB", CollectableGroupsDB);
    Injectable::DeclareDependencies(d);
  }
};

}  // namespace app
