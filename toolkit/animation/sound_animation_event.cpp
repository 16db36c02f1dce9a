/*
 * Plays and stops one sound on a target node as its animation state advances, consulting the
 * sound's playing status first.
 */
#include "toolkit/animation/sound_animation_event.h"

#include "engine/transform.h"
#include "toolkit/audio/sound_extensions.h"

namespace toolkit {

void SoundAnimationEvent::Play() {
  if (SoundExtensions::IsPlaying(_sound)) return;
  if (engine::Node* target = TargetNode.Get()) SoundExtensions::Play(_sound, target->GetTransform());
}

void SoundAnimationEvent::Stop() {
  if (!SoundExtensions::IsPlaying(_sound)) return;
  if (engine::Node* target = TargetNode.Get()) SoundExtensions::Stop(_sound, target->GetTransform());
}

void SoundAnimationEvent::Leave() {
  // Unlike Stop, this does not ask IsPlaying first; only a missing target prevents the call.
  if (engine::Node* target = TargetNode.Get()) SoundExtensions::Stop(_sound, target->GetTransform());
}

}  // namespace toolkit
