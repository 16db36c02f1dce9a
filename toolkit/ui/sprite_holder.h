#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/field_binder.h"
#include "engine/ui/sprite.h"

namespace toolkit {

// One packaged sprite: a name and a region (texture pixels, bottom-left origin) of a picture resource.
struct SpriteEntry {
  std::string name;
  std::string texture;
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  void DeclareFields(engine::FieldSink& f) {
    f("name", name);
    f("texture", texture);
    f("x", x);
    f("y", y);
    f("width", width);
    f("height", height);
  }
};

// A named list of sprites held as a data asset; views look pictures up by name. The list owns its sprites
// and the textures they were cut from. A packaged list names its sprites as entries ("sprites"), cut from
// their picture resources on first use; a region of 0 x 0 means the whole picture.
class SpriteHolder : public engine::DataAsset {
 public:
  // The name suffix of a picture's alternative version.
  static constexpr std::string_view QualityUnit = "_Q";

  const std::string& Path() const { return _path; }
  void SetPath(std::string path) { _path = std::move(path); }

  // The exact name, else the name with every "_Q" removed, else the name + "_Q"; null for an empty name or
  // no match. Names compare case-sensitively.
  engine::ui::Sprite* GetSprite(std::string_view spriteName) const;
  engine::ui::Sprite* GetSpriteByIndex(int index) const;
  // Uniform over the list, from the shared generator; null when empty.
  engine::ui::Sprite* GetRandomSprite() const;
  void ClearSprites();
  void AddSprite(std::shared_ptr<engine::ui::Sprite> sprite);
  int Count() const { return static_cast<int>(Sprites().size()); }

  static bool IsSpriteNameMatch(std::string_view matchName, const engine::ui::Sprite* sprite);

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::ui::Sprite* FindExact(std::string_view name) const;
  const std::vector<std::shared_ptr<engine::ui::Sprite>>& Sprites() const;
  void Append(std::shared_ptr<engine::ui::Sprite> sprite) const;

  std::string _path;
  std::vector<SpriteEntry> _entries;
  mutable bool _entriesCut = false;
  mutable std::vector<std::shared_ptr<engine::ui::Sprite>> _sprites;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // Each name's first place in `_sprites`: grids look a picture up per cell on every refill.
  mutable std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> _firstByName;
  mutable std::map<std::string, std::shared_ptr<engine::ui::Texture>> _textures;
};

}  // namespace toolkit
