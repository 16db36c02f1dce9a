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
class SoundAnimationEvent : public IAnimationEvent {
 public:
  toolkit::Sound Sound() const { return _sound; }
  void SetSound(toolkit::Sound sound) { _sound = sound; }
  const std::string& AnimationName() const override { return _animationName; }
  void SetAnimationName(std::string name) override { _animationName = std::move(name); }
  float TimeToPlay() const override { return _timeToPlay; }
  void SetTimeToPlay(float time) override { _timeToPlay = time; }
  float TimeToStop() const override { return _timeToStop; }
  void SetTimeToStop(float time) override { _timeToStop = time; }
  // The controller fills it with its own node when it is empty.
  engine::Ref<engine::Node> TargetNode;

  void Enter() override {}
  void Play() override;
  void Stop() override;
  void Leave() override;

 private:
  toolkit::Sound _sound = toolkit::Sound::None;
  float _timeToPlay = 1.f;
  float _timeToStop = -1.f;
  std::string _animationName;
};

}  // namespace toolkit
