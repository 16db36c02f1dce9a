#pragma once

#include "engine/color.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace engine {

// A sprite drawn in the world (a picture on a shelf): nothing is drawn, but it keeps what would be, and tells
// whether it would show. The sprite is held weakly; its owner keeps it alive.
class SpriteRenderer final : public Renderer {
 public:
  ui::Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(const Ref<ui::Sprite>& sprite) { sprite_ = sprite; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }

  // Shown exactly while enabled on an active node with a live sprite.
  bool IsShown() const;

 protected:
  void DeclareFields(FieldSink& f) override;

 private:
  Ref<ui::Sprite> sprite_;
  Color color_{1.f, 1.f, 1.f, 1.f};
};

}  // namespace engine
