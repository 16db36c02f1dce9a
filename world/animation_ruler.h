#pragma once

#include "engine/animation/animator.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "world/player_agent.h"

namespace world {

// On a heroine's animator when it sits below her agent's node: takes the animator's root motion and moves and
// turns the agent with it, kept on the navigation mesh as the agent itself would (the cast starts from the
// ruler's own position).
class AnimationRuler final : public engine::Behaviour, public engine::IAnimatorMoveReceiver {
 public:
  void Init(PlayerAgent& agent) { agent_ = engine::Ref<PlayerAgent>::FromThis(&agent); }
  PlayerAgent* Agent() const { return agent_.Get(); }
  const NavigationStep& Step() const { return step_; }

  void OnAnimatorMove(engine::Animator& animator) override;

 private:
  engine::Ref<PlayerAgent> agent_;
  NavigationStep step_;
};

}  // namespace world
