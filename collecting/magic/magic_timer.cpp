/*
 * Draws the phases that MagicTimerBase works out, with two sprites and their nodes. While the
 * spell is active only the timer sprite is filled; during the cooldown the cover is full and the
 * timer sprite follows the falling fill. ShowActive, ShowCooling and ShowOver are all overridden,
 * so the base's fallbacks to ShowFill do not apply.
 */
#include "collecting/magic/magic_timer.h"

#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace collecting {

void MagicTimer::DeclareFields(engine::FieldSink& f) {
  f("_spellActiveTimer", _spellActiveTimer);
  f("_buttonInactiveTimer", _buttonInactiveTimer);
  f("_spellActiveTimerGo", _spellActiveTimerGo);
  f("_inactiveGo", _inactiveGo);
  f("_skipCoolDawnButton", _skipCoolDawnButton);
  MagicTimerBase::DeclareFields(f);
}

void MagicTimer::SetSkipShown(bool shown) { engine::SetActive(_skipCoolDawnButton, shown); }

// The variant starts without touching its fillers.
void MagicTimer::ShowFill(float) {}

void MagicTimer::ShowActive(float fill) {
  engine::SetActive(_spellActiveTimerGo, true);
  if (auto* timer = _spellActiveTimer.Get()) timer->fillAmount(fill);
}

void MagicTimer::ShowCooling(float fill) {
  engine::SetActive(_inactiveGo, true);
  engine::SetActive(_spellActiveTimerGo, true);
  if (auto* cover = _buttonInactiveTimer.Get()) cover->fillAmount(1.f);
  if (auto* timer = _spellActiveTimer.Get()) timer->fillAmount(fill);
}

void MagicTimer::ShowOver() {
  if (auto* timer = _spellActiveTimer.Get()) timer->fillAmount(0.f);
  if (auto* cover = _buttonInactiveTimer.Get()) cover->fillAmount(0.f);
  // Only this node is hidden; the active timer's node stays on, with its sprite at zero.
  engine::SetActive(_inactiveGo, false);
}

}  // namespace collecting
