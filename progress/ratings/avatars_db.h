#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/scenes/runtime_cache_link.h"
#include "domain/app/record_info.h"
#include "domain/world/character_type.h"
#include "engine/ui/texture.h"

namespace progress {

// The picture a heroine's standings row and profile show.
struct Avatar {
  world::CharacterType Character{};
  app::TextureCacheLink AvatarTexture;

  GLIMMER_RECORD(Avatar, "Avatar", DataContract, GLIMMER_FIELD(Character), GLIMMER_FIELD(AvatarTexture))
};

// The heroines' avatars, a design data asset.
struct AvatarsDb {
  app::TextureCacheLink DefaultAvatar;
  std::vector<Avatar> Avatars;

  // The first avatar of the heroine; the default when she has none.
  std::shared_ptr<engine::ui::Texture> GetAvatar(world::CharacterType character) const;
  // The heroine by her exact name or her number, as the standings carry it; any other text (it comes from
  // the server) gets the default with a warning.
  std::shared_ptr<engine::ui::Texture> GetAvatar(std::string_view character) const;

  GLIMMER_RECORD(AvatarsDb, "AvatarsDb", DataContract, GLIMMER_FIELD(DefaultAvatar), GLIMMER_FIELD_FLAGS(Avatars, Array))
};

}  // namespace progress
