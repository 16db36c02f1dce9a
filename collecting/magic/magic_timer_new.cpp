/*
 * Draws every phase with one filler image, since the base's ShowActive, ShowCooling and ShowOver
 * all fall back to ShowFill. The base's Listen calls WireSkip to connect and disconnect the skip
 * button, and a tap on it only runs SkipColldown, whose result is not used.
 */
#include "collecting/magic/magic_timer_new.h"

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace collecting {

void MagicTimerNew::DeclareFields(engine::FieldSink& f) {
  f("_skipCoolDawnButton", _skipCoolDawnButton);
  f("_fillerImage", _fillerImage);
  MagicTimerBase::DeclareFields(f);
}

void MagicTimerNew::WireSkip(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  if (auto* skip = _skipCoolDawnButton.Get()) wire(skip->onClick, engine::MakeDelegate(this, &MagicTimerNew::OnSkip));
}

void MagicTimerNew::ShowFill(float fill) {
  if (auto* filler = _fillerImage.Get()) filler->SetFillAmount(fill);
}

void MagicTimerNew::SetSkipShown(bool shown) { engine::SetActive(_skipCoolDawnButton, shown); }

}  // namespace collecting
