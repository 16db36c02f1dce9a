#pragma once

#include <string_view>

#include "engine/animation/clip_player.h"

namespace toolkit {

// Operations over the legacy clip player. A clip name the player has no state for throws
// engine::MissingObjectError "Animation '<clip>' not found in '<node path>'" and changes nothing.
class AnimationExtensions {
 public:
  AnimationExtensions() = delete;

  // Shows the clip's pose at `time` (seconds) once: the state is enabled at weight 1 for one sample.
  static void Sample(engine::ClipPlayer& animation, std::string_view clip, float time);
  static void SampleNormalized(engine::ClipPlayer& animation, std::string_view clip, float normalizedTime);
  // Plays the clip at `speed` from the normalized time `startTime`.
  static void Play(engine::ClipPlayer& animation, std::string_view clip, float speed, float startTime);
};

}  // namespace toolkit
