#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/scenes/atlas_holder.h"
#include "engine/node.h"
#include "engine/object.h"

namespace collecting {

// What the encyclopedia's cards and the info window's cards share: which item stands for a star level, the
// border and the star badge.
struct CollectableCardFaces {
  static constexpr std::string_view StandardBorder = "UI0026_CardStandart";
  static constexpr std::string_view PlantBorder = "UI0026_CardPlant";
  static constexpr std::string_view RareBorder = "UI0025_CardRare";

  // Familiars keep one item per level; a plant keeps its rare (four-star) variant at index 1.
  static int ItemIndex(std::int32_t stars, bool isPlant);
  // The texture name of the group's item for that level; "" with an error line naming the group (for
  // `owner`) when the group's items have no entry there.
  static std::string TextureName(const app::CollectibleGroup& group, const app::ItemDB* itemDb, std::int32_t stars,
                                 bool isPlant, std::string_view owner);
  // The border for a card, or "" when the atlases lack the standard border (the template's border stays).
  static std::string_view BorderName(const app::AtlasHolder* atlases, bool fourStars, bool isPlant);
  // Badge i is shown exactly when i + 1 is the star count.
  static void SetStarBadges(const std::vector<engine::Ref<engine::Node>>& badges, std::int32_t stars);
};

}  // namespace collecting
