/*
 * Derives a UI size from the sprite: its region, scaled to the canvas reference, is both the
 * preferred layout size and the size that SetNativeSize writes.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Image::SetSprite(const Ref<Sprite>& sprite) {
  if (sprite == sprite_) return;
  sprite_ = sprite;
  // The preferred size follows the sprite.
  if (RectTransform* rect = IsAttached() ? GetRectTransform() : nullptr) Layout::MarkForRebuild(*rect);
}

// std::clamp would return NaN unchanged, since every ordering comparison with it is false.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

glm::vec2 Image::NativeSize() const {
  const Sprite* sprite = sprite_.Get();
  if (!sprite) return {0.f, 0.f};
  // A sprite with twice the reference pixels per unit comes out at half its region's size.
  return sprite->GetRect().size * (Canvas::kReferencePixelsPerUnit / sprite->GetPixelsPerUnit());
}

float Image::GetPreferredWidth() const { return NativeSize().x; }
float Image::GetPreferredHeight() const { return NativeSize().y; }

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!sprite_.Get() || !rect) return;
  rect->SetAnchorMax(rect->GetAnchorMin());
  rect->SetSizeDelta(NativeSize());
}

}  // namespace engine::ui
