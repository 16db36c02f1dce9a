#pragma once

#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

// A graphic that shows a sprite. A filled image shows the part `fillAmount` (0..1) of it, by the fill method
// (bars and radial countdowns). Its preferred layout size is the sprite's size in pixels.
class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Sprite* GetSprite() const { return sprite_.Get(); }
  const Ref<Sprite>& GetSpriteRef() const { return sprite_; }
  // A null sprite clears the picture.
  void SetSprite(const Ref<Sprite>& sprite);
  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  float GetFillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  // The sprite's size in pixels (its region at the reference pixels per unit); the anchors close to a point.
  void SetNativeSize() override;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float GetMinWidth() const override { return 0.f; }
  float GetPreferredWidth() const override;
  float GetFlexibleWidth() const override { return -1.f; }
  float GetMinHeight() const override { return 0.f; }
  float GetPreferredHeight() const override;
  float GetFlexibleHeight() const override { return -1.f; }

 private:
  glm::vec2 NativeSize() const;

  Ref<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.f;
};

}  // namespace engine::ui
