/*
 * Sets an animator's root motion switch on entering or leaving a state, and registers factories
 * that build both behaviours from JSON fields.
 */
#include "toolkit/animation/root_motion_state_behaviours.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"

namespace toolkit {

void RootMotionStateEnterBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetApplyRootMotion(RootMotion);
}

void RootMotionStateExitBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetApplyRootMotion(RootMotion);
}

void RegisterRootMotionBehaviours() {
  engine::AnimatorStateBehaviourTypes::Register("RootMotionStateEnterBehaviour", [](const nlohmann::json& fields) {
    auto b = std::make_unique<RootMotionStateEnterBehaviour>();
    // A missing key keeps the member's initial value, true here and false for the exit behaviour.
    // A present value that is not a bool makes the JSON library throw.
    b->RootMotion = fields.value("RootMotion", b->RootMotion);
    return b;
  });
  engine::AnimatorStateBehaviourTypes::Register("RootMotionStateExitBehaviour", [](const nlohmann::json& fields) {
    auto b = std::make_unique<RootMotionStateExitBehaviour>();
    b->RootMotion = fields.value("RootMotion", b->RootMotion);
    return b;
  });
}

}  // namespace toolkit
