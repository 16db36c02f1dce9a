#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/string_hash.h"

namespace engine {

// What an animator layer reports about one of its states: a value copied out of the animator.
// All zero for "no state" (the next state of a layer that is not in a transition).
struct AnimatorStateInfo {
  // StringToHash of "Layer.State".
  std::int32_t fullPathHash = 0;
  // StringToHash of the state's own name.
  std::int32_t shortNameHash = 0;
  // 0 at the start of the state, 1 at its end; it keeps growing while the state stays current (a looping
  // state at 1.5 is half way through its second loop, a non-looping one past 1 holds its last pose).
  float normalizedTime = 0.f;
  // The state's length in seconds at speed 1.
  float length = 0.f;
  // The state's own speed and the value of its speed-multiplier parameter (1 without one).
  float speed = 0.f;
  float speedMultiplier = 0.f;
  std::int32_t tagHash = 0;
  bool loop = false;

  // The state's short name or its full path.
  bool IsName(std::string_view name) const {
    const std::int32_t hash = StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
  }
  bool IsTag(std::string_view tag) const { return StringToHash(tag) == tagHash; }

  bool operator==(const AnimatorStateInfo&) const = default;
};

}  // namespace engine
