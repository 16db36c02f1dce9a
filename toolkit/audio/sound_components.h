#pragma once

#include "engine/behaviour.h"
#include "toolkit/audio/sound.h"

namespace toolkit {

// Plays its sound on its own transform while it is enabled and stops it there when disabled.
class SoundBetweenEnableAndDisable : public engine::Behaviour {
 public:
  Sound _sound = Sound::None;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnEnable() override;
  void OnDisable() override;
};

// Plays its sound on its own transform before its first frame and stops it there when destroyed.
class SoundOnStart : public engine::Behaviour {
 public:
  Sound _sound = Sound::None;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void OnDestroy() override;
};

// Plays its sound (2D) when the button it is bound to is clicked.
class TapSound : public engine::Behaviour {
 public:
  Sound _sound = Sound::ButtonTap;

  void SetSound(Sound sound) { _sound = sound; }
  void OnClick();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace toolkit
