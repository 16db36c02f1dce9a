/*
 * Cuts sprites from packaged pictures on first use and finds them by name, index or chance.
 * Lookups go through Sprites(), which builds the list once; Append then keeps the list and the
 * name index in step. The members involved are mutable because this building happens inside const
 * calls.
 */
#include "toolkit/ui/sprite_holder.h"

#include "core/random_utils.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace toolkit {

namespace {

// Removes every occurrence, not just a suffix: "a_Q_b_Q" becomes "a_b".
std::string WithoutQualityUnit(std::string_view name) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = name.find(SpriteHolder::QualityUnit, start);
    // When nothing more is found, `at` is npos and the huge count is cut by substr to the rest of
    // the name.
    out.append(name.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + SpriteHolder::QualityUnit.size();
  }
  return out;
}

}  // namespace

void SpriteHolder::DeclareFields(engine::FieldSink& f) {
  f("_path", _path);
  f("sprites", _entries);
}

const std::vector<std::shared_ptr<engine::ui::Sprite>>& SpriteHolder::Sprites() const {
  if (_entriesCut) return _sprites;
  // Set before the loop, so entries whose picture fails to load are not tried again on later
  // calls.
  _entriesCut = true;
  for (const auto& entry : _entries) {
    // Entries naming the same picture share one texture. The lookup inserts an empty slot, which
    // the failure branch erases, so a later entry with that picture tries the load afresh.
    auto& texture = _textures[entry.texture];
    if (!texture) {
      auto bytes = engine::Resources::LoadBytes(entry.texture);
      auto made = std::make_shared<engine::ui::Texture>(entry.texture, 0, 0);
      if (!bytes || !made->LoadImage(*bytes)) {
        engine::Log::Error("[SpriteHolder] '" + GetName() + "': no picture '" + entry.texture + "' for sprite '" +
                           entry.name + "'");
        _textures.erase(entry.texture);
        continue;
      }
      texture = std::move(made);
    }
    engine::ui::Rect rect{{entry.x, entry.y}, {entry.width, entry.height}};
    // Both sides must be zero to mean the whole picture; a 0 x 8 region is used as given.
    if (entry.width == 0.f && entry.height == 0.f)
      rect = {{0.f, 0.f}, {static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())}};
    Append(engine::ui::Sprite::Create(entry.name, texture, rect));
  }
  return _sprites;
}

void SpriteHolder::Append(std::shared_ptr<engine::ui::Sprite> sprite) const {
  // emplace keeps an existing key, so the index stays at the first sprite of a name. A null sprite
  // takes a place in the list but gets no name.
  if (sprite) _firstByName.emplace(sprite->GetName(), _sprites.size());
  _sprites.push_back(std::move(sprite));
}

void SpriteHolder::ClearSprites() {
  // Marks the entries as done, or the next lookup would cut them again and refill the cleared
  // list.
  _entriesCut = true;
  _sprites.clear();
  _firstByName.clear();
}

void SpriteHolder::AddSprite(std::shared_ptr<engine::ui::Sprite> sprite) {
  // Packaged entries are cut first, so they keep the lowest indices and win over an added sprite
  // of the same name.
  Sprites();
  Append(std::move(sprite));
}

bool SpriteHolder::IsSpriteNameMatch(std::string_view matchName, const engine::ui::Sprite* sprite) {
  return engine::IsAlive(sprite) && sprite->GetName() == matchName;
}

engine::ui::Sprite* SpriteHolder::FindExact(std::string_view name) const {
  const auto& sprites = Sprites();
  const auto first = _firstByName.find(name);
  if (first == _firstByName.end()) return nullptr;
  // A destroyed sprite gives way to the next of its name.
  for (std::size_t i = first->second; i < sprites.size(); ++i)
    if (IsSpriteNameMatch(name, sprites[i].get())) return sprites[i].get();
  return nullptr;
}

engine::ui::Sprite* SpriteHolder::GetSprite(std::string_view spriteName) const {
  if (spriteName.empty()) return nullptr;
  if (auto* exact = FindExact(spriteName)) return exact;
  // For "hero_Q" the order is "hero_Q", "hero", "hero_Q_Q"; for "hero" it is "hero", "hero_Q".
  if (spriteName.find(QualityUnit) != std::string_view::npos)
    if (auto* plain = FindExact(WithoutQualityUnit(spriteName))) return plain;
  return FindExact(std::string(spriteName) + std::string(QualityUnit));
}

engine::ui::Sprite* SpriteHolder::GetSpriteByIndex(int index) const {
  const auto& sprites = Sprites();
  if (index < 0 || index >= static_cast<int>(sprites.size())) return nullptr;
  return sprites[static_cast<std::size_t>(index)].get();
}

engine::ui::Sprite* SpriteHolder::GetRandomSprite() const {
  const auto& sprites = Sprites();
  if (sprites.empty()) return nullptr;
  return sprites[static_cast<std::size_t>(core::RandomUtils::Next(static_cast<int>(sprites.size())))].get();
}

}  // namespace toolkit
