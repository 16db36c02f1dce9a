#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "domain/app/league_names.h"
#include "domain/app/record_info.h"
#include "domain/attic/clothes_db.h"
#include "domain/attic/clothes_state.h"
#include "domain/world/character_type.h"
#include "engine/node.h"

namespace app {

// The stored form of one costume or hat: its material and model by resource path.
struct ClothesDataRecord {
  std::string Name;
  world::CharacterType Character{};
  attic::ClothesType ClothesType{};
  std::string ClothesMaterial;
  std::string ClothesModel;
  std::string ClothesImage;
  bool DefaultClothes = false;
  LeagueNames LeagueToUnlock = LeagueNames::None;
  std::int32_t CostSoft = 0;
  std::int32_t CostHard = 0;

  GLIMMER_RECORD(ClothesDataRecord, "Zerv.Tavik.ClothesChanger.ClothesData", DataContract, GLIMMER_FIELD(Name),
                 GLIMMER_FIELD(Character), GLIMMER_FIELD(ClothesType), GLIMMER_FIELD(ClothesMaterial),
                 GLIMMER_FIELD(ClothesModel), GLIMMER_FIELD(ClothesImage), GLIMMER_FIELD(DefaultClothes),
                 GLIMMER_FIELD(LeagueToUnlock), GLIMMER_FIELD(CostSoft), GLIMMER_FIELD(CostHard))
};

struct ClothingSetRecord {
  std::string Name;
  world::CharacterType Character{};
  std::string Costume;
  std::string Hat;

  GLIMMER_RECORD(ClothingSetRecord, "Zerv.Tavik.ClothesChanger.ClothingSet", DataContract, GLIMMER_FIELD(Name),
                 GLIMMER_FIELD(Character), GLIMMER_FIELD(Costume), GLIMMER_FIELD(Hat))
};

// The wardrobe's catalogue, a data asset. Build resolves it into the ClothesDB the game uses.
struct ClothesDBAsset {
  std::vector<ClothesDataRecord> ClothesDatas;
  std::vector<ClothingSetRecord> ClothingSets;

  // Loads every material and makes one inactive copy of every model under `keeper`, which must outlive
  // the catalogue. A material or model that does not load is an error line and leaves that part empty.
  std::shared_ptr<attic::ClothesDB> Build(engine::Node& keeper, std::string_view assetName) const;

  GLIMMER_RECORD(ClothesDBAsset, "Zerv.Tavik.ClothesChanger.ClothesDB", DataContract,
                 GLIMMER_FIELD_FLAGS(ClothesDatas, Array), GLIMMER_FIELD_FLAGS(ClothingSets, Array))
};

}  // namespace app
