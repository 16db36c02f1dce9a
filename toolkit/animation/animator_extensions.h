#pragma once

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/routines/coroutine.h"

namespace toolkit {

// Operations over the animator.
class AnimatorExtensions {
 public:
  AnimatorExtensions() = delete;

  // False during a transition; else whether the layer's current state is stateName (its own name or
  // "Layer.State").
  static bool IsInState(const engine::Animator& animator, std::string_view stateName, int layerIndex = 0);

  // A routine for Behaviour::StartRoutine that ends at the first step at which IsInState holds, waiting one
  // frame per step otherwise; a state that is already current costs no frame. It also ends when the animator
  // is gone.
  static engine::Coroutine WaitUntilStateIsReached(engine::Ref<engine::Animator> animator, std::string stateName,
                                                   int layerIndex);
};

}  // namespace toolkit
