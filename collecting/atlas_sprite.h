#pragma once

#include <string_view>

#include "app/scenes/atlas_holder.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "toolkit/ui/widget_wrappers.h"

namespace collecting {

// The sprite of that name in the interface's atlases; none for an empty name, no atlases or no such sprite.
inline engine::ui::Sprite* AtlasSprite(const app::AtlasHolder* atlases, std::string_view name) {
  const toolkit::SpriteHolder* holder = atlases ? atlases->GetAtlasByTextureName(name) : nullptr;
  return holder ? holder->GetSprite(name) : nullptr;
}

// The image shows the named sprite; it keeps its own picture when the name is found nowhere.
inline void ShowAtlasSprite(engine::ui::Image* image, const app::AtlasHolder* atlases, std::string_view name) {
  if (!image) return;
  if (engine::ui::Sprite* sprite = AtlasSprite(atlases, name))
    image->SetSprite(engine::Ref<engine::ui::Sprite>::FromThis(sprite));
}

// The wrapper takes the sheet that holds the named sprite; it keeps its sheet when none does.
inline void TakeAtlasOf(toolkit::UISpriteWrapper& wrapper, const app::AtlasHolder* atlases, std::string_view name) {
  const toolkit::SpriteHolder* holder = atlases ? atlases->GetAtlasByTextureName(name) : nullptr;
  if (!holder) return;
  for (const auto& candidate : atlases->AtlasList())
    if (candidate.get() == holder) wrapper.atlas(candidate);
}

}  // namespace collecting
