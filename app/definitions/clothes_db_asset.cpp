/*
 * Turns the stored wardrobe records into a catalogue with loaded materials and model copies. Plain
 * values are copied over, resources are loaded by path, and the copies hang under the keeper node,
 * which is switched off before the first one is made. A failed load is logged and the loop goes
 * on.
 */
#include "app/definitions/clothes_db_asset.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/templates.h"

namespace app {

std::shared_ptr<attic::ClothesDB> ClothesDBAsset::Build(engine::Node& keeper, std::string_view assetName) const {
  auto db = std::make_shared<attic::ClothesDB>();
  db->AssetName = std::string(assetName);
  // The copies exist only for their meshes: they never show.
  keeper.SetActive(false);
  for (const auto& stored : ClothesDatas) {
    // The entry is added before anything loads, so the catalogue keeps one entry per stored
    // record, in order, even when a load fails. The reference holds only until the next
    // emplace_back.
    attic::ClothesData& clothes = db->ClothesDatas.emplace_back();
    clothes.Name = stored.Name;
    clothes.Character = stored.Character;
    clothes.ClothesType = stored.ClothesType;
    clothes.ClothesImage = stored.ClothesImage;
    clothes.DefaultClothes = stored.DefaultClothes;
    clothes.LeagueToUnlock = stored.LeagueToUnlock;
    clothes.CostSoft = stored.CostSoft;
    clothes.CostHard = stored.CostHard;
    clothes.ClothesMaterial = engine::Assets::Load<engine::Material>(stored.ClothesMaterial);
    if (!clothes.ClothesMaterial) engine::Log::Error("[ClothesDB] No material for " + stored.Name);
    const auto model = engine::Assets::Load<engine::Template>(stored.ClothesModel);
    engine::Node* copy = model ? engine::Instantiate(*model, &keeper) : nullptr;
    if (copy)
      clothes.ClothesModel = engine::Ref<engine::Node>::FromThis(copy);
    else
      engine::Log::Error("[ClothesDB] No model for " + stored.Name);
  }
  // Sets carry their costume and hat as plain names, which are not looked up among the clothes
  // here.
  for (const auto& stored : ClothingSets)
    db->ClothingSets.push_back({stored.Name, stored.Character, stored.Costume, stored.Hat});
  return db;
}

}  // namespace app
