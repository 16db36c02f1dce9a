/*
 * Ties the component's enabled state to having a texture, so SetTexture overrides an earlier
 * SetEnabled, and takes the native size from the texture's pixels without unit scaling.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void RawImage::SetTexture(const Ref<Texture>& texture) {
  texture_ = texture;
  SetEnabled(texture_.Get() != nullptr);
}

void RawImage::SetNativeSize() {
  const Texture* texture = texture_.Get();
  RectTransform* rect = GetRectTransform();
  if (!texture || !rect) return;
  rect->SetAnchorMax(rect->GetAnchorMin());
  rect->SetSizeDelta({static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())});
}

}  // namespace engine::ui
