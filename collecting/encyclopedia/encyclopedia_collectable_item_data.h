#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enum_info.h"

namespace collecting {

// The encyclopedia's tabs; the last two have no content.
#define GLIMMER_ENCYCLOPEDIA_BOOKMARK_ID(X) \
  X(Familiars, 0) X(Plants, 1) X(Frames, 2) X(Vases, 3) X(Unlocks, 4) X(LocationUpgrades, 5)
GLIMMER_ENUM(EncyclopediaBookmarkID, GLIMMER_ENCYCLOPEDIA_BOOKMARK_ID)

// One card of the encyclopedia, made afresh each time a tab opens.
struct EncyclopediaCollectableItemData {
  std::string CollectableGroupID;
  // The collected star levels, highest first; empty when none.
  std::vector<std::int32_t> Stars;
  // The picture of the highest collected level; empty when nothing is collected.
  std::string SpriteName;
};

}  // namespace collecting
