#pragma once

#include "engine/animation/animator_state_behaviour.h"

namespace toolkit {

// Sets the animator's apply-root-motion switch to RootMotion when the state that carries it is entered.
class RootMotionStateEnterBehaviour : public engine::AnimatorStateBehaviour {
 public:
  bool RootMotion = true;
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// The same when the state that carries it is exited.
class RootMotionStateExitBehaviour : public engine::AnimatorStateBehaviour {
 public:
  bool RootMotion = false;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// Lets controller files name the two behaviours ("RootMotionStateEnterBehaviour" and
// "RootMotionStateExitBehaviour", with an optional bool member "RootMotion").
void RegisterRootMotionBehaviours();

}  // namespace toolkit
