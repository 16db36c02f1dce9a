#pragma once

#include <string>

#include "engine/node.h"
#include "engine/object.h"
#include "toolkit/animation/i_animation_event.h"
#include "toolkit/audio/sound.h"

namespace toolkit {

// A sound cue: plays its sound as a 3D sound following the target node, unless the sound already plays
// anywhere; stops it on the target at TimeToStop (when it plays) and on leaving the state. A missing target
// makes the cue do nothing.
class SoundAnimationEvent : public AnimationEventBase {
 public:
  toolkit::Sound Sound() const { return _sound; }
  void SetSound(toolkit::Sound sound) { _sound = sound; }
  // The controller fills it with its own node when it is empty.
  engine::Ref<engine::Node> TargetNode;

  void Enter() override {}
  void Play() override;
  void Stop() override;
  void Leave() override;

 private:
  toolkit::Sound _sound = toolkit::Sound::None;
};

}  // namespace toolkit
