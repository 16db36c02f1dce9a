#pragma once

#include "engine/component.h"
#include "engine/time.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A headless particle system: it keeps the timing of a real one (emission for `duration` seconds, looping or
// not, particles that live `startLifetime` seconds after they were emitted) without simulating particles.
// Advanced in the frame's animation phase by game time while its node is active.
//
// States: stopped (nothing emitting, no particles) -> Play -> playing (emitting; a system that does not loop
// stops emitting after `duration` and stays playing until its last particles die) -> stopped. Stop ends
// playing at once; the particles already emitted live on (HasParticles) unless cleared.
class ParticleSystem final : public Component {
 public:
  // Editor data.
  float duration = 1.f;
  bool loop = false;
  float startLifetime = 1.f;
  // Plays whenever the node becomes active and the system is enabled.
  bool playOnAwake = false;
  float simulationSpeed = 1.f;

  // Starts emitting from time 0; a system that is already playing goes on. With children, the systems on the
  // active descendants too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes the live particles.
  void Clear(bool withChildren = true);

  // The emission switch: while it is off a playing system runs its cycle but makes no new particles.
  bool IsEmissionEnabled() const { return emissionEnabled_; }
  void SetEmissionEnabled(bool enabled) { emissionEnabled_ = enabled; }

  bool IsPlaying() const { return playing_; }
  // Playing within its emission time with the emission switch on.
  bool IsEmitting() const { return emitting_ && emissionEnabled_; }
  // Particles emitted earlier are still alive.
  bool HasParticles() const { return clock_ < particlesUntil_; }
  // Neither playing nor holding live particles.
  bool IsStopped() const { return !playing_ && !HasParticles(); }
  // Seconds into the current emission cycle.
  float GetTime() const { return time_; }

  // One step of `dt` seconds of game time (the module calls it; tests may too).
  void Advance(float dt);

  static constexpr const char* kModuleName = "Particles";
  static float FrameDelta(const Time& time) { return time.deltaTime; }

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior stopBehavior);
  void ClearSelf();

  bool emissionEnabled_ = true;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.f;
  // Seconds simulated since the last Play, and the moment on that clock at which the last particle dies.
  double clock_ = 0.0;
  double particlesUntil_ = 0.0;
};

}  // namespace engine
