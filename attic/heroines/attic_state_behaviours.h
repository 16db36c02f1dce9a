#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator_state_behaviour.h"

namespace attic {

// An effect of the heroine's effect container played under one of her mount points.
struct AttachmentDefinition {
  std::string AttachmentName;
  std::string MountName;
};

// On the state machine of a point of interest: entering runs the point's actions and attaches the effects;
// leaving runs the actions' leave, the exit turn, stops the effects and sends her to her next point.
class AtticStateMachineHelper final : public engine::AnimatorStateBehaviour {
 public:
  std::vector<AttachmentDefinition> _attachments;

  void OnStateMachineEnter(engine::Animator& animator, int machinePathHash) override;
  void OnStateMachineExit(engine::Animator& animator, int machinePathHash) override;
};

// On the state she plays at a point: glides her onto the point when it asks for it.
class AtticPoiOnEnterAdjustment final : public engine::AnimatorStateBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// Lets controller files name the two kinds.
void RegisterAtticStateBehaviours();

}  // namespace attic
