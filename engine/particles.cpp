/*
 * Keeps the emission and particle timing of a system on two clocks without simulating particles.
 * Play, Stop and Clear go through one helper that applies them to this system alone or to its
 * active descendants too. While the component is enabled it is a member of the particle module.
 * Advance then moves the clocks on and ends the playing state once emission is over and the last
 * particle has died.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/engine_module.h"
#include "engine/field_binder.h"
#include "engine/node.h"

namespace engine {
namespace {

using ParticleModule = AnimatedMembers<ParticleSystem>;

}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  // Without a live, attached component there is no node to search, so the call falls back to this
  // system alone.
  if (!withChildren || !IsAttached() || !IsAlive()) {
    f(*this);
    return;
  }
  for (ParticleSystem* s : GetNode().GetComponentsInChildren<ParticleSystem>(false)) f(*s);
  // An inactive node's own system still takes the call.
  if (!GetNode().ActiveInHierarchy()) f(*this);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
  ForSelfAndChildren(withChildren, [stopBehavior](ParticleSystem& s) { s.StopSelf(stopBehavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.ClearSelf(); });
}

void ParticleSystem::PlaySelf() {
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.f;
  // Particles of an earlier play that are still alive keep their remaining life.
  const double remaining = std::max(0.0, particlesUntil_ - clock_);
  // The clock restarts at zero, so the end moment is rebased with it: clock 3.0 and end 3.5 become
  // 0.0 and 0.5.
  clock_ = 0.0;
  particlesUntil_ = remaining;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior stopBehavior) {
  playing_ = false;
  emitting_ = false;
  if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) ClearSelf();
}

// HasParticles compares with a strict less-than, so equal values mean no particles.
void ParticleSystem::ClearSelf() { particlesUntil_ = clock_; }

void ParticleSystem::Advance(float dt) {
  // A system stopped without clearing still gets past this line until its particles have died.
  if (IsStopped()) return;
  const double step = static_cast<double>(std::max(0.f, dt * simulationSpeed));
  const double before = clock_;
  clock_ += step;
  if (emitting_) {
    // Say duration is 1, startLifetime 0.5, time_ 0.9 and the step 0.3, without looping. Then t is
    // 1.2, emission ended 0.1 into the step, and the last particle dies 0.6 after the step began,
    // 0.3 after the new clock.
    const float cycle = std::max(duration, 0.f);
    float t = time_ + static_cast<float>(step);
    if (!loop && t >= cycle) {
      // Emission ended inside this step: the last particles were emitted at the end of the cycle.
      const double emissionEnd = before + static_cast<double>(cycle - time_);
      emitting_ = false;
      if (emissionEnabled_)
        particlesUntil_ = std::max(particlesUntil_, emissionEnd + static_cast<double>(startLifetime));
      t = cycle;
    } else {
      // A looping system with a zero duration skips the wrap, as fmod by zero gives NaN.
      if (loop && cycle > 0.f) t = std::fmod(t, cycle);
      if (emissionEnabled_) particlesUntil_ = std::max(particlesUntil_, clock_ + static_cast<double>(startLifetime));
    }
    time_ = t;
  }
  if (playing_ && !emitting_ && !HasParticles()) playing_ = false;
}

void ParticleSystem::DeclareFields(FieldSink& f) {
  f("duration", duration);
  f("loop", loop);
  f("startLifetime", startLifetime);
  f("playOnAwake", playOnAwake);
  f("simulationSpeed", simulationSpeed);
  f("emissionEnabled", emissionEnabled_);
  Component::DeclareFields(f);
}

void ParticleSystem::OnEnable() {
  ModuleOf<ParticleModule>(GetEngine()).members.Add(*this);
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // A system whose node goes inactive stops and loses its particles, as when it is cleared.
  StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
  ModuleOf<ParticleModule>(GetEngine()).members.Remove(*this);
}

}  // namespace engine
