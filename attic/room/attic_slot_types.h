#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/ordered_map.h"
#include "engine/templates.h"
#include "engine/ui/texture.h"
#include "toolkit/ui/sprite_holder.h"

namespace attic {

// Slot index -> what the room shows there: an item id or a card's sprite name, the item's template, the sheet
// that holds the card's sprite (none when no sheet does), or a vase card's texture.
using SlotNames = core::OrderedMap<std::int32_t, std::string>;
using SlotPrefabs = core::OrderedMap<std::int32_t, std::shared_ptr<engine::Template>>;
using SlotAtlases = core::OrderedMap<std::int32_t, toolkit::SpriteHolder*>;
using SlotTextures = core::OrderedMap<std::int32_t, std::shared_ptr<engine::ui::Texture>>;

}  // namespace attic
