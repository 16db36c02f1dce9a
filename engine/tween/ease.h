#pragma once

#include <cstdint>

namespace engine {

// Easing curves: each maps a tween's linear progress t in [0, 1] to the eased progress, 0 at 0 and 1 at 1.
// Out-quad is the default of every tween but sequences and shakes, which run linearly unless told otherwise.
enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for t; t outside [0, 1] is clamped first.
float Evaluate(Ease ease, float t);
const char* ToString(Ease ease);

}  // namespace engine
