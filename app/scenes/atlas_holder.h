#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "toolkit/ui/sprite_holder.h"

namespace app {

// The sprite sheets of the interface, searched in list order for the sheet that holds a sprite by name.
// A data asset: its "_atlasList" names the sheets' sprite lists by resource path, loaded on first use; a
// sheet that cannot be loaded is reported by the loader and left out.
class AtlasHolder : public engine::DataAsset {
 public:
  const std::vector<std::shared_ptr<toolkit::SpriteHolder>>& AtlasList() const;
  void ClearSpriteHolders();
  void AddSpriteHolder(std::shared_ptr<toolkit::SpriteHolder> holder);

  // The first sheet that has a sprite of that name (with the sprite lists' "_Q" rule); null for an empty
  // name or when none has it.
  toolkit::SpriteHolder* GetAtlasByTextureName(std::string_view textureName) const;
  static bool IsTextureExists(const toolkit::SpriteHolder* holder, std::string_view textureName);

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  std::vector<engine::AssetRef<toolkit::SpriteHolder>> _atlasPaths;
  mutable bool _loaded = false;
  mutable std::vector<std::shared_ptr<toolkit::SpriteHolder>> _atlasList;
};

}  // namespace app
