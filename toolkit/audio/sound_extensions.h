#pragma once

#include "engine/transform.h"
#include "toolkit/audio/sound.h"

namespace toolkit {

// Plays, stops and queries a Sound through the scene's sound manager, by the group named like the constant.
// Every call ignores Sound::None. Without a sound manager the play forms warn and do nothing, the stop forms
// do nothing, and the queries are false; a group missing from the manager is reported by the manager and
// reads as not playing and not looping.
class SoundExtensions {
 public:
  // Once, 2D, at full volume, any variation.
  static void Play(Sound sound);
  static void PlayWithDelay(Sound sound, float delay);
  // Once, as a 3D sound that follows the transform.
  static void Play(Sound sound, engine::Transform& transform);
  // Once, 2D, only when no variation of the group is playing.
  static void PlayAfterStop(Sound sound);
  static void PlayAfterStopWithDelay(Sound sound, float delay);
  // Every playing instance of the group.
  static void Stop(Sound sound);
  // The group's instances that follow this transform.
  static void Stop(Sound sound, const engine::Transform& transform);
  // Whether any variation of the group is playing.
  static bool IsPlaying(Sound sound);
  // Whether any variation of the group loops.
  static bool IsLoop(Sound sound);
};

}  // namespace toolkit
