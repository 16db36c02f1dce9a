/*
 * Answers questions about icons and inventory types by combining item lookups with collectable
 * groups. Item queries go through ItemDB's GetById, which never gives null, so its result is
 * dereferenced without a test. The group pointer can be null and is tested first.
 */
#include "app/items/items_database.h"

#include "engine/log.h"

namespace app {
namespace {

void LogCantFind(std::string_view what) { engine::Log::Error("Can't find " + std::string(what) + "!"); }

}  // namespace

std::string ItemsDatabase::GetIconName(std::string_view itemName, std::int32_t /*star*/) const {
  // An unknown id logs two errors: one from GetById, then one below, because the empty item it
  // returns has no texture name.
  std::string name = ItemExtensions::GetTextureName(*ItemDB->GetById(itemName));
  if (name.empty()) LogCantFind(itemName);
  return name;
}

std::string ItemsDatabase::GetGroupIconName(std::string_view groupId) const {
  const CollectibleGroup* group = CollectableGroupsDB->GetByID(groupId);
  const bool isPlants = group && group->GroupType == CollectibleGroupType::Plants;
  const bool isFamiliars = group && group->GroupType == CollectibleGroupType::Familiars;
  if (!isPlants && !isFamiliars) {
    LogCantFind(groupId);
    return {};
  }
  const std::size_t element = isPlants ? 0 : 2;
  // A familiars group needs at least three items: with two, element 2 >= 2 ends here.
  if (element >= group->ItemsId.size()) {
    // Design data too short for the rule: report it like a missing group instead of reading past the end.
    LogCantFind(groupId);
    return {};
  }
  return ItemExtensions::GetTextureName(*ItemDB->GetById(group->ItemsId[element]));
}

InventoryType ItemsDatabase::GetInventoryType(std::string_view itemName) const {
  auto item = ItemDB->GetById(itemName);
  // The order decides for items with several components: one with both FamiliarComponent and
  // Inventoriable is Familiar, not Item.
  if (item->GetComponent<FamiliarComponent>()) return InventoryType::Familiar;
  if (item->GetComponent<PlantComponent>()) return InventoryType::Plant;
  if (item->GetComponent<Inventoriable>()) return InventoryType::Item;
  return InventoryType::Texture;
}

std::vector<const CollectibleGroup*> ItemsDatabase::GetList(InventoryType inventoryType) const {
  if (inventoryType == InventoryType::Familiar) return CollectableGroupsDB->Familiars();
  if (inventoryType == InventoryType::Plant) return CollectableGroupsDB->Plants();
  return {};
}

}  // namespace app
