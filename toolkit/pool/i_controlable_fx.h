#pragma once

namespace toolkit {

// An effect component with playback of its own, which PrefabFX starts and stops with the rest of the effect.
class IControlableFX {
 public:
  virtual ~IControlableFX() = default;
  virtual bool IsPlaying() const = 0;
  virtual void Play() = 0;
  virtual void Stop(bool clear) = 0;
};

}  // namespace toolkit
