#pragma once

#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/texture.h"

namespace engine::ui {

// A graphic that shows a whole texture (a render target, a downloaded picture). Setting no texture disables
// the component, so nothing is shown and it takes no hits; setting a texture enables it again.
class RawImage : public Graphic {
 public:
  Texture* GetTexture() const { return texture_.Get(); }
  void SetTexture(const Ref<Texture>& texture);

  // The texture's size in pixels; the anchors close to a point.
  void SetNativeSize() override;

 private:
  Ref<Texture> texture_;
};

}  // namespace engine::ui
