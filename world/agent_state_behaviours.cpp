/*
 * Turns entering and leaving an animator state into a pair of opposite switches on the player
 * agent above the animator. The behaviours hold no state: the agent is looked up again on every
 * call, and without one the call does nothing.
 */
#include "world/agent_state_behaviours.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/node.h"
#include "world/player_agent.h"

namespace world {
namespace {

PlayerAgent* AgentOf(engine::Animator& animator) {
  // Checked before GetNode(), because a detached or dead animator offers no node to start the
  // search from.
  if (!animator.IsAttached() || !animator.IsAlive()) return nullptr;
  return animator.GetNode().GetComponentInParent<PlayerAgent>(true);
}

template <class T>
void RegisterKind(const char* name) {
  // The factory ignores its JSON argument, so a controller cannot configure these behaviours; each
  // call builds a new instance.
  engine::AnimatorStateBehaviourTypes::Register(
      name, [](const nlohmann::json&) -> std::unique_ptr<engine::AnimatorStateBehaviour> { return std::make_unique<T>(); });
}

}  // namespace

void CharacterLockAngle::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (PlayerAgent* agent = AgentOf(animator)) agent->CanUpdateAngle(false);
}

void CharacterLockAngle::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (PlayerAgent* agent = AgentOf(animator)) agent->CanUpdateAngle(true);
}

void RotationMode::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (PlayerAgent* agent = AgentOf(animator)) agent->RotateTransform(true);
}

void RotationMode::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (PlayerAgent* agent = AgentOf(animator)) agent->RotateTransform(false);
}

void RegisterAgentStateBehaviours() {
  RegisterKind<CharacterLockAngle>("CharacterLockAngle");
  RegisterKind<RotationMode>("RotationMode");
}

}  // namespace world
