/*
 * Turns the sheet paths from design data into loaded sprite lists on first use, then answers name
 * lookups by walking them in order.
 */
#include "app/scenes/atlas_holder.h"

#include "engine/field_binder.h"

namespace app {

void AtlasHolder::DeclareFields(engine::FieldSink& f) { f("_atlasList", _atlasPaths); }

const std::vector<std::shared_ptr<toolkit::SpriteHolder>>& AtlasHolder::AtlasList() const {
  if (_loaded) return _atlasList;
  // Set before the loop, so a sheet that fails to load is not tried again on later calls.
  _loaded = true;
  for (const auto& path : _atlasPaths)
    if (auto holder = path.Get()) _atlasList.push_back(std::move(holder));
  return _atlasList;
}

void AtlasHolder::ClearSpriteHolders() {
  // Counts as loaded, or the next AtlasList call would refill the list from the paths.
  _loaded = true;
  _atlasList.clear();
}

void AtlasHolder::AddSpriteHolder(std::shared_ptr<toolkit::SpriteHolder> holder) {
  // Loads the designed sheets first, so the added one is searched after them.
  AtlasList();
  _atlasList.push_back(std::move(holder));
}

bool AtlasHolder::IsTextureExists(const toolkit::SpriteHolder* holder, std::string_view textureName) {
  return holder && holder->GetSprite(textureName) != nullptr;
}

toolkit::SpriteHolder* AtlasHolder::GetAtlasByTextureName(std::string_view textureName) const {
  if (textureName.empty()) return nullptr;
  for (const auto& holder : AtlasList())
    if (IsTextureExists(holder.get(), textureName)) return holder.get();
  return nullptr;
}

}  // namespace app
