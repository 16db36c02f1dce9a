/*
 * Drives the notice through separate calls for the picture's alpha, the number and the shake.
 * Hiding changes only the picture, so the label keeps its text. An unset picture or label makes
 * its call do nothing.
 */
#include "ui/hud/hud_low_charges_view_new.h"

#include <string>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/tween/tween_manager.h"

namespace ui {

void HUDLowChargesViewNew::DeclareFields(engine::FieldSink& f) {
  f("_sprite", _sprite);
  f("_chargesLeftLabel", _chargesLeftLabel);
  engine::Behaviour::DeclareFields(f);
}

void HUDLowChargesViewNew::ShowHide(bool toShow) {
  engine::ui::Image* sprite = _sprite.Get();
  if (!sprite) return;
  glm::vec4 color = sprite->GetColor();
  color.a = toShow ? 1.f : 0.f;
  sprite->SetColor(color);
}

void HUDLowChargesViewNew::SetChargesLeft(int charges) {
  if (auto* label = _chargesLeftLabel.Get()) label->SetText(std::to_string(charges));
}

// Shakes the scale of this component's node, equally on all axes. The tween handle stays in shake_
// until the next call replaces it.
void HUDLowChargesViewNew::Shake() {
  constexpr float kDuration = 0.25f;
  constexpr float kStrength = 0.25f;
  constexpr int kVibrato = 100;
  constexpr float kRandomness = 90.f;
  shake_ = engine::Engine::Current().GetTweens().ShakeScale(GetNode().GetTransform(), kDuration,
                                                            glm::vec3(kStrength), kVibrato, kRandomness, false);
}

}  // namespace ui
