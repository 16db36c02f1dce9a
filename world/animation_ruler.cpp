/*
 * Hands root motion to the agent, reusing one step_ object across calls.
 */
#include "world/animation_ruler.h"

#include "engine/transform.h"

namespace world {

void AnimationRuler::OnAnimatorMove(engine::Animator& animator) {
  if (PlayerAgent* agent = agent_.Get()) agent->ApplyRootMotion(GetTransform().GetPosition(), animator, step_);
}

}  // namespace world
