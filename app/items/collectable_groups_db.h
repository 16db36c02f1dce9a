#pragma once

#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "app/definitions/design_codecs.h"
#include "app/scenes/runtime_cache_link.h"
#include "domain/app/collectible_flags.h"
#include "domain/app/record_info.h"
#include "engine/ui/texture.h"

namespace app {

// One species of familiar or plant: the item that stands for each star level, and where, when and in what
// weather it spawns.
class CollectibleGroup {
 public:
  // The group id: also the encyclopedia key and the quest target name.
  std::string Name;
  CollectibleGroupType GroupType{};
  // Item ids by star level. Familiars: element stars - 1. Plants: element 1 for 4 stars, else element 0.
  std::vector<std::string> ItemsId;
  std::string LocalizationNameKey;
  // Weight in the spawner's weighted choice.
  std::int32_t Weight = 0;
  app::Location Location{};
  // -1 (all bits) means any time of day.
  app::LightCycle LightCycle{};
  // -1 means any weather.
  app::Weather Weather{};
  app::UnlockID UnlockID{};
  // The location shown for it on the map.
  app::UnlockID OpenLocation{};
  app::TextureCacheLink TextureCacheLink;
  app::TextureCacheLink MiniTextureCacheLink;
  std::string GroupSprite;
  std::int32_t Level = 0;

  // Bound to particular times of day and weathers.
  bool IsRareable() const;
  // The picture, loaded on first use.
  std::shared_ptr<engine::ui::Texture> Texture() const { return TextureCacheLink.Value(); }
  // The photo of the photo mini-game.
  std::shared_ptr<engine::ui::Texture> MiniGamePhoto() const { return MiniTextureCacheLink.Value(); }

  GLIMMER_RECORD(CollectibleGroup, "Zerv.Tavik.Data.Definition.CollectibleGroup", DataContract, GLIMMER_FIELD(Name),
                 GLIMMER_FIELD(GroupType), GLIMMER_FIELD_FLAGS(ItemsId, Array), GLIMMER_FIELD(LocalizationNameKey),
                 GLIMMER_FIELD(Weight), GLIMMER_FIELD(Location), GLIMMER_FIELD(LightCycle), GLIMMER_FIELD(Weather),
                 GLIMMER_FIELD(UnlockID), GLIMMER_FIELD(OpenLocation), GLIMMER_FIELD(TextureCacheLink),
                 GLIMMER_FIELD(MiniTextureCacheLink), GLIMMER_FIELD(GroupSprite), GLIMMER_FIELD(Level))
};

// The collectable groups, a data asset. Lookups are linear in array order and the first match wins.
class CollectableGroupsDB {
 public:
  std::vector<CollectibleGroup> CollectibleGroups;

  // The group named `id`, or null.
  const CollectibleGroup* GetByID(std::string_view id) const;
  // The first group whose ItemsId holds `itemId`, or null.
  const CollectibleGroup* GetByItemID(std::string_view itemId) const;
  std::vector<const CollectibleGroup*> Familiars() const { return OfType(CollectibleGroupType::Familiars); }
  std::vector<const CollectibleGroup*> Plants() const { return OfType(CollectibleGroupType::Plants); }
  // The names of the rareable groups, in array order; evaluated lazily, afresh on every enumeration.
  auto RareEntitiesNames() const {
    return CollectibleGroups | std::views::filter([](const CollectibleGroup& g) { return g.IsRareable(); }) |
           std::views::transform([](const CollectibleGroup& g) -> const std::string& { return g.Name; });
  }

  static bool IsRareable(const CollectibleGroup* group) { return group && group->IsRareable(); }
  bool IsRareable(std::string_view id) const { return IsRareable(GetByID(id)); }

  GLIMMER_RECORD(CollectableGroupsDB, "Zerv.Tavik.Data.Definition.CollectableGroupsDB", DataContract,
                 GLIMMER_FIELD_FLAGS(CollectibleGroups, Array))

 private:
  std::vector<const CollectibleGroup*> OfType(CollectibleGroupType type) const;
};

}  // namespace app
