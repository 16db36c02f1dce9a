/*
 * Finds an animator in OnCreate and, on each Update, reads its state time and writes the
 * fractional part back to it as a float parameter.
 */
#include "toolkit/animation_norm_time.h"

#include <cmath>

#include "engine/log.h"
#include "engine/node.h"

namespace toolkit {

void AnimationNormTime::OnCreate() {
  _animator = engine::Ref<engine::Animator>::FromThis(GetNode().GetComponentInChildren<engine::Animator>());
  // Reported once here; each frame then skips the write.
  if (!_animator) engine::Log::Error("Component \"Animator\" not found!", this);
}

void AnimationNormTime::Update() {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  // Truncation drops the finished loops: 2.75 gives 0.75, and exactly 3.0 gives 0.
  animator->SetFloat(_normalizedTimeHash, t - std::trunc(t));
}

}  // namespace toolkit
