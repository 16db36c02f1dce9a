#pragma once

#include "engine/animation/animator_state_behaviour.h"

namespace world {

class PlayerAgent;

// Animator state behaviours of the heroine's controller; each finds the agent in the animator's parents.

// While the state plays the lockable turning angle is frozen; leaving it catches the angle up.
class CharacterLockAngle final : public engine::AnimatorStateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// While the state plays the agent turns the heroine towards her direction; otherwise the root rotation does.
class RotationMode final : public engine::AnimatorStateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// Registers both by name for controller files.
void RegisterAgentStateBehaviours();

}  // namespace world
