/*
 * Turns the counts it is given into one requirement slot's look: label, icon, radial fill, colour
 * and marker are all set in a single Initialize call. Completeness is kept nowhere else than in
 * the marker node's active state, so GetCompleteState reads back what the last Initialize left
 * there.
 */
#include "progress/windows/unlock_requirement_view.h"

#include <algorithm>

#include "collecting/atlas_sprite.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace progress {

void UnlockRequirementView::DeclareFields(engine::FieldSink& f) {
  f("_progressColor", _progressColor);
  f("_completeColor", _completeColor);
  f("_collectedText", _collectedText);
  f("_collectableIcon", _collectableIcon);
  f("_radialProgress", _radialProgress);
  f("_completeMarker", _completeMarker);
  engine::Behaviour::DeclareFields(f);
}

void UnlockRequirementView::Initialize(std::string itemName, std::int32_t collectedQuantity,
                                       std::int32_t requiredQuantity, const std::string& itemIconName,
                                       const app::AtlasHolder* atlasHolder) {
  _itemName = std::move(itemName);
  const std::int32_t required = std::max(requiredQuantity, 0);
  // std::clamp needs a low bound no higher than the high one, which the floor of 0 above ensures.
  // Held 7 of 5 shows 5/5 and the marker; held 2 of 5 fills 0.4 in the progress colour.
  const std::int32_t shown = std::clamp(collectedQuantity, 0, required);
  if (auto* text = _collectedText.Get())
    text->SetText(std::to_string(shown) + DelimeterUnit + std::to_string(requiredQuantity));
  collecting::ShowAtlasSprite(_collectableIcon.Get(), atlasHolder, itemIconName);
  const bool complete = shown >= required;
  const float fill = required > 0 ? static_cast<float>(shown) / static_cast<float>(required) : 1.f;
  const glm::vec4& color = complete ? _completeColor : _progressColor;
  if (auto* radial = _radialProgress.Get()) {
    radial->SetFillAmount(fill);
    radial->SetColor(color);
  }
  if (auto* text = _collectedText.Get()) text->SetColor(color);
  engine::SetActive(_completeMarker, complete);
}

bool UnlockRequirementView::GetCompleteState() const {
  // A slot without a marker node reads as incomplete, whatever its counts.
  const engine::Node* marker = _completeMarker.Get();
  return marker && marker->ActiveSelf();
}

}  // namespace progress
