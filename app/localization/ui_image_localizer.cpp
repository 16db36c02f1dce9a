/*
 * Picks a sprite by language: the localised text of the key is taken as a sprite name, and the
 * sprite list is searched for it. OnStart does this once, and UpdateSprite can be called again
 * later because it looks up the text afresh each time.
 */
#include "app/localization/ui_image_localizer.h"

#include "app/localization/localization.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"

namespace app {

void UiImageLocalizer::DeclareFields(engine::FieldSink& f) {
  f("_key", _key);
  f("_image", _image);
  f("_sprites", _sprites);
  engine::Behaviour::DeclareFields(f);
}

void UiImageLocalizer::OnStart() { UpdateSprite(); }

bool UiImageLocalizer::UpdateSprite() {
  // An image assigned beforehand wins; otherwise the node's own image is found and kept in the
  // field for later calls.
  if (!_image.Get()) _image = engine::Ref<engine::ui::Image>::FromThis(GetComponent<engine::ui::Image>());
  engine::ui::Image* image = _image.Get();
  if (!image) {
    engine::Log::Error("[UiImageLocalizer] No image element on " + GetNode().GetPath());
    return false;
  }
  const std::string name = Localization::Get(_key).value_or("");
  // Exact names only: the list's own lookup also accepts quality variants, which would show another picture.
  if (const toolkit::SpriteHolder* sprites = _sprites.Get().get()) {
    // The first matching sprite in list order is shown, so the order decides between sprites of
    // equal name.
    for (int i = 0; i < sprites->Count(); ++i) {
      engine::ui::Sprite* sprite = sprites->GetSpriteByIndex(i);
      if (toolkit::SpriteHolder::IsSpriteNameMatch(name, sprite)) {
        image->SetSprite(engine::Ref<engine::ui::Sprite>::FromThis(sprite));
        return true;
      }
    }
  }
  // Reached both when the list is not available and when it holds no match.
  engine::Log::Error("[UiImageLocalizer] No sprite '" + name + "' for the key '" + _key + "' on " +
                     GetNode().GetPath());
  return false;
}

}  // namespace app
