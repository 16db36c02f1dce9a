#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace engine::ui {

// Sets a trigger of an animator whenever the button of its own node is clicked: a window's animation started
// by one of its buttons, wired in the window's file. File fields: "animator", "trigger".
class ButtonAnimatorTrigger : public Behaviour {
 public:
  Ref<Animator> animator;
  std::string trigger;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(FieldSink& f) override;

 private:
  void Clicked();

  Ref<Button> button_;
};

}  // namespace engine::ui
