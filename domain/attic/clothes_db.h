#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/app/currency.h"
#include "domain/app/league_names.h"
#include "domain/attic/clothes_state.h"
#include "domain/world/character_type.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/render_records.h"

namespace attic {

// One costume or hat: a model with skinned meshes, the material it is worn with, and its price.
struct ClothesData {
  std::string Name;
  world::CharacterType Character{};
  attic::ClothesType ClothesType{};
  std::shared_ptr<engine::Material> ClothesMaterial;
  // The template node holding the clothes' skinned meshes.
  engine::Ref<engine::Node> ClothesModel;
  // The sprite of the chooser's list.
  std::string ClothesImage;
  // What a heroine gets when she has nothing of this type; one per heroine and type.
  bool DefaultClothes = false;
  // Not None: reserved for that league's reward.
  app::LeagueNames LeagueToUnlock = app::LeagueNames::None;
  std::int32_t CostSoft = 0;
  std::int32_t CostHard = 0;

  bool IsUnlockable() const { return LeagueToUnlock != app::LeagueNames::None; }
  // The price; negative amounts become 0.
  app::CurrencyData GetCurrencyData() const {
    return app::CurrencyData::FromParts(app::CurrencyData::HardPart{CostHard}, app::CurrencyData::SoftPart{CostSoft});
  }
};

// A costume and a hat of one heroine under one name (league rewards grant sets).
struct ClothingSet {
  std::string Name;
  world::CharacterType Character{};
  std::string Costume;
  std::string Hat;
};

// The catalogue of clothes. Every look-up takes the first match in list order.
class ClothesDB {
 public:
  // Names the asset in its messages.
  std::string AssetName = "ClothesDB";
  std::vector<ClothesData> ClothesDatas;
  std::vector<ClothingSet> ClothingSets;

  // Null, after the error "Clothes <name> doesn't exist", for a name not in the catalogue.
  const ClothesData* GetClothesData(const std::string& name) const;
  // [costume, hat], an entry null with its error; a null set: "<asset name> doesn't exist" and nothing.
  std::vector<const ClothesData*> GetClothingSetDatas(const ClothingSet* set) const;
};

}  // namespace attic
