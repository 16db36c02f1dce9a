/*
 * Runs the completion actions a fixed delay after each reset, through the component's own timer.
 */
#include "toolkit/ui/typewriter_effect_wrapper.h"

#include "engine/field_binder.h"

namespace toolkit {

void TypewriterEffectWrapper::DeclareFields(engine::FieldSink& f) {
  f("_text", _text);
  engine::Behaviour::DeclareFields(f);
}

void TypewriterEffectWrapper::ResetToBeginning() { InvokeAfter([this] { OnMessageEnd(); }, MessageSeconds); }

void TypewriterEffectWrapper::OnMessageEnd() {
  // The loop runs over a copy, so an action may call Clear or add actions without disturbing it.
  auto actions = onFinished;
  for (auto& action : actions)
    if (action) action();
}

}  // namespace toolkit
