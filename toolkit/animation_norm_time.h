#pragma once

#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace toolkit {

// Feeds the animator the position of its layer-0 state within the current loop (normalized time minus its
// whole part) as the float parameter "NormalizedTime", every frame.
class AnimationNormTime : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> _animator;

 protected:
  // Takes the first animator on the node or its active descendants.
  void OnCreate() override;
  void Update() override;

 private:
  std::int32_t _normalizedTimeHash = engine::StringToHash("NormalizedTime");
};

}  // namespace toolkit
