#include "toolkit/audio/sound_components.h"

#include "toolkit/audio/sound_extensions.h"

namespace toolkit {

void SoundBetweenEnableAndDisable::OnEnable() { SoundExtensions::Play(_sound, GetTransform()); }

void SoundBetweenEnableAndDisable::OnDisable() { SoundExtensions::Stop(_sound, GetTransform()); }

void SoundOnStart::OnStart() { SoundExtensions::Play(_sound, GetTransform()); }

void SoundOnStart::OnDestroy() { SoundExtensions::Stop(_sound, GetTransform()); }

void TapSound::OnClick() { SoundExtensions::Play(_sound); }

}  // namespace toolkit
