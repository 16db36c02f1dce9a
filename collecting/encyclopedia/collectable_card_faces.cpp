/*
 * Maps a star count to the item, border and badge of a card, using nothing but its arguments, so
 * different card views get the same answer.
 */
#include "collecting/encyclopedia/collectable_card_faces.h"

#include "engine/log.h"
#include "engine/set_active.h"

namespace collecting {

int CollectableCardFaces::ItemIndex(std::int32_t stars, bool isPlant) {
  const int index = static_cast<int>(stars) - 1;
  // A plant with 4 stars goes from index 3 to 1, while a familiar with 4 stars keeps 3. A count of
  // 0 gives -1, which the range check in TextureName rejects.
  return isPlant && index == 3 ? 1 : index;
}

std::string CollectableCardFaces::TextureName(const app::CollectibleGroup& group, const app::ItemDB* itemDb,
                                              std::int32_t stars, bool isPlant, std::string_view owner) {
  const int index = ItemIndex(stars, isPlant);
  if (index < 0 || index >= static_cast<int>(group.ItemsId.size())) {
    // Appended rather than concatenated: GCC 12 mistakes the chain for an overlapping copy.
    std::string line = "[";
    line.append(owner).append("] ").append(group.Name).append(" has no item for ");
    line.append(std::to_string(stars)).append(" stars");
    engine::Log::Error(line);
    return {};
  }
  if (!itemDb) return {};
  return app::ItemExtensions::GetTextureName(*itemDb->GetById(group.ItemsId[static_cast<std::size_t>(index)]));
}

std::string_view CollectableCardFaces::BorderName(const app::AtlasHolder* atlases, bool fourStars, bool isPlant) {
  // The standard border stands for the whole set: without it the plant and rare borders are not
  // offered either.
  if (!atlases || !atlases->GetAtlasByTextureName(StandardBorder)) return {};
  if (!fourStars) return StandardBorder;
  return isPlant ? PlantBorder : RareBorder;
}

void CollectableCardFaces::SetStarBadges(const std::vector<engine::Ref<engine::Node>>& badges, std::int32_t stars) {
  // A count of 0, or one above the number of badges, hides them all.
  for (std::size_t i = 0; i < badges.size(); ++i) engine::SetActive(badges[i], static_cast<std::int32_t>(i) + 1 == stars);
}

}  // namespace collecting
