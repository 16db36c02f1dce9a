#pragma once

#include <glm/glm.hpp>

#include "domain/attic/i_character_attic_agent.h"
#include "engine/animation/animator.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace attic {

class CharacterAtticAI;

// On a heroine's attic model: drives her animator's parameters, turns her along the navigation path to her
// point and keeps her root motion on the navigation mesh. The heroine portrait removes it so that its copy
// stands still.
class CharacterAtticAgent : public engine::Behaviour, public ICharacterAtticAgent, public engine::IAnimatorMoveReceiver {
 public:
  static constexpr const char* kAnimationId = "AnimationID";
  static constexpr const char* kCanLeavePoi = "CanLeavePoi";
  static constexpr const char* kVerticalMovement = "VerticalMovement";
  static constexpr int kWalkAnimationId = 999;
  static constexpr float kArriveDistance = 0.25f;
  static constexpr int kVerticalCounterLimit = 8;

  // Walking ("AnimationID" 999); the way is asked of the mesh each frame.
  void MoveTo(const glm::vec3& position);
  void SetAnimationID(int id);
  void SetIfCanLeavePoi(bool canLeave);
  // The next corner of the path to her point at her own height; (0, her height, 0) without a path.
  glm::vec3 GetPoint() const;
  void OnAnimatorMove(engine::Animator& animator) override;

  CharacterAtticAI* AI() const;
  engine::Animator* GetAnimator() const { return _animator.Get(); }
  int VerticalCounter() const { return _verticalCounter; }
  // The area mask of both of her mesh queries: the "Navigation" layer's index read as a mask.
  static int AtticAreaMask();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Update() override;

 private:
  engine::Ref<CharacterAtticAI> _characterAtticAi;
  engine::Ref<engine::Animator> _animator;
  float _oldY = 0.0f;
  int _verticalCounter = 0;
};

}  // namespace attic
