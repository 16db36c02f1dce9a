/*
 * Links the button on its own node to an animator: OnCreate subscribes Clicked to the button's
 * event, and OnDestroy removes it again.
 */
#include "engine/ui/button_animator_trigger.h"

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"

namespace engine::ui {

void ButtonAnimatorTrigger::DeclareFields(FieldSink& f) {
  f("animator", animator);
  f("trigger", trigger);
  Behaviour::DeclareFields(f);
}

void ButtonAnimatorTrigger::OnCreate() {
  button_ = Ref<Button>::FromThis(GetNode().GetComponent<Button>());
  if (Button* button = button_.Get())
    button->onClick.Subscribe(MakeDelegate(this, &ButtonAnimatorTrigger::Clicked));
  else
    Log::Warning("[ButtonAnimatorTrigger] '" + GetNode().GetName() + "' has no button");
}

void ButtonAnimatorTrigger::OnDestroy() {
  // The delegate must name the same object and method as in OnCreate to match. The button may
  // already be gone, hence the test.
  if (Button* button = button_.Get()) button->onClick.Unsubscribe(MakeDelegate(this, &ButtonAnimatorTrigger::Clicked));
}

void ButtonAnimatorTrigger::Clicked() {
  // A disabled trigger component, like a disabled button, does nothing.
  if (!IsActiveAndEnabled()) return;
  // An unset or destroyed animator makes the click do nothing.
  if (Animator* target = animator.Get()) target->SetTrigger(trigger);
}

}  // namespace engine::ui
