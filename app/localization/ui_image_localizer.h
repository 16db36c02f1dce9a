#pragma once

#include <string>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "toolkit/ui/sprite_holder.h"

namespace app {

// Shows, before its first frame, the sprite of `_sprites` named by the localised text of `_key` on its
// image element: one sprite per language variant.
class UiImageLocalizer : public engine::Behaviour {
 public:
  // Shows the sprite for the selected language again; false (reported) when the list has no sprite of
  // that name, which leaves the image as it was.
  bool UpdateSprite();

  std::string _key;
  engine::Ref<engine::ui::Image> _image;
  engine::AssetRef<toolkit::SpriteHolder> _sprites;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
};

}  // namespace app
