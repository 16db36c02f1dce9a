/*
 * Ties sounds to component events by forwarding the stored _sound to SoundExtensions. The enable
 * and start components pass their own transform to both Play and Stop, so the two calls address
 * the same instances; TapSound passes none and has no matching stop.
 */
#include "toolkit/audio/sound_components.h"

#include "engine/field_binder.h"
#include "toolkit/audio/sound_extensions.h"

namespace toolkit {

void SoundBetweenEnableAndDisable::DeclareFields(engine::FieldSink& f) {
  f("_sound", _sound);
  engine::Behaviour::DeclareFields(f);
}

void SoundOnStart::DeclareFields(engine::FieldSink& f) {
  f("_sound", _sound);
  engine::Behaviour::DeclareFields(f);
}

void TapSound::DeclareFields(engine::FieldSink& f) {
  f("_sound", _sound);
  engine::Behaviour::DeclareFields(f);
}

void SoundBetweenEnableAndDisable::OnEnable() { SoundExtensions::Play(_sound, GetTransform()); }

void SoundBetweenEnableAndDisable::OnDisable() { SoundExtensions::Stop(_sound, GetTransform()); }

void SoundOnStart::OnStart() { SoundExtensions::Play(_sound, GetTransform()); }

// Disabling the component does not stop the sound, since this class handles no disable event.
void SoundOnStart::OnDestroy() { SoundExtensions::Stop(_sound, GetTransform()); }

void TapSound::OnClick() { SoundExtensions::Play(_sound); }

}  // namespace toolkit
