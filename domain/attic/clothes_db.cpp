/*
 * Looks clothes up by name with a linear scan, returning pointers into ClothesDatas that stop
 * being valid once that vector reallocates.
 */
#include "domain/attic/clothes_db.h"

#include "engine/log.h"

namespace attic {

const ClothesData* ClothesDB::GetClothesData(const std::string& name) const {
  for (const auto& clothes : ClothesDatas)
    if (clothes.Name == name) return &clothes;
  engine::Log::Error("Clothes " + name + " doesn't exist");
  return nullptr;
}

std::vector<const ClothesData*> ClothesDB::GetClothingSetDatas(const ClothingSet* set) const {
  if (!set) {
    engine::Log::Error(AssetName + " doesn't exist");
    return {};
  }
  // Both entries are always present, costume first, so a caller must test each for null.
  return {GetClothesData(set->Costume), GetClothesData(set->Hat)};
}

}  // namespace attic
