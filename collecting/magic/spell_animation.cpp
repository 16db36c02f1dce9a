/*
 * Slides the familiar and nature timers down and back up to make room in the panel. Each spell has
 * a flag that pairs its moves: a second shift down is ignored until the shift up has run, and the
 * reverse. The nature timer is moved by both pairs, so their offsets add up.
 */
#include "collecting/magic/spell_animation.h"

#include "collecting/magic/magic_timer_new.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/tween/tween_manager.h"

namespace collecting {

void SpellAnimation::DeclareFields(engine::FieldSink& f) {
  f("magicTimerFamiliar", magicTimerFamiliar);
  f("magicTimerNature", magicTimerNature);
  f("ShiftingValue", ShiftingValue);
  engine::Behaviour::DeclareFields(f);
}

void SpellAnimation::OnStart() {
  _changeNatureActive = false;
  _showFamiliarActive = false;
}

void SpellAnimation::Shift(const engine::Ref<MagicTimerNew>& timer, float by) {
  MagicTimerNew* view = timer.Get();
  if (!view) return;
  engine::Transform& transform = view->GetTransform();
  // The target is counted from the position at the moment of the call, not from a stored resting
  // place.
  engine::Engine::Current().GetTweens().Move(transform, transform.GetPosition() + glm::vec3(0.f, by, 0.f),
                                             ShiftSeconds);
}

void SpellAnimation::TryShiftingDownNature(SpellType type) {
  if (type != SpellType::NatureChange || _changeNatureActive) return;
  _changeNatureActive = true;
  Shift(magicTimerNature, -ShiftingValue);
}

void SpellAnimation::TryShiftingUpNature(SpellType type) {
  if (type != SpellType::NatureChange || !_changeNatureActive) return;
  _changeNatureActive = false;
  Shift(magicTimerNature, ShiftingValue);
}

void SpellAnimation::TryShiftingDownFamiliar(SpellType type) {
  if (type != SpellType::FamiliarShow || _showFamiliarActive) return;
  _showFamiliarActive = true;
  // With a ShiftingValue of 100 the familiar timer goes down 50 and the nature timer 100.
  // TryShiftingUpFamiliar must mirror both amounts, or the timers would not return to their
  // places.
  Shift(magicTimerFamiliar, -ShiftingValue / 2.f);
  Shift(magicTimerNature, -ShiftingValue);
}

void SpellAnimation::TryShiftingUpFamiliar(SpellType type) {
  if (type != SpellType::FamiliarShow || !_showFamiliarActive) return;
  _showFamiliarActive = false;
  Shift(magicTimerFamiliar, ShiftingValue / 2.f);
  Shift(magicTimerNature, ShiftingValue);
}

}  // namespace collecting
