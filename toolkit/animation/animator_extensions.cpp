/*
 * Tests and awaits animator states, with a layer in transition counting as in no state.
 */
#include "toolkit/animation/animator_extensions.h"

namespace toolkit {

bool AnimatorExtensions::IsInState(const engine::Animator& animator, std::string_view stateName, int layerIndex) {
  if (animator.IsInTransition(layerIndex)) return false;
  return animator.GetCurrentAnimatorStateInfo(layerIndex).IsName(stateName);
}

engine::Coroutine AnimatorExtensions::WaitUntilStateIsReached(engine::Ref<engine::Animator> animator,
                                                              std::string stateName, int layerIndex) {
  // The reference is resolved again each frame, so the wait also ends once the animator is gone;
  // its end alone does not prove the state was reached.
  while (const engine::Animator* a = animator.Get()) {
    if (IsInState(*a, stateName, layerIndex)) co_return;
    co_await engine::NextFrame{};
  }
}

}  // namespace toolkit
