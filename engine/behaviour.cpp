/*
 * Guards a behaviour's requests and passes them on: delayed calls and enabled changes go to the
 * world, routines to the engine's routine runner. The behaviour must be attached for either to be
 * reached, so each method checks that before asking for them. When it is not, queries and cancels
 * quietly do nothing, while scheduling a call or starting a routine logs a message.
 */
#include "engine/behaviour.h"

#include <cmath>
#include <string>

#include "engine/engine.h"

#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is set first so that IsEnabledSelf already gives the new value during the update.
  // Unattached, only the flag changes.
  if (IsAttached()) GetWorld().UpdateEnabledState(*this);
}

void Behaviour::InvokeAfter(std::function<void()> callback, float seconds, std::string name) {
  if (!callback) return;
  if (!IsAttached() || !IsAlive()) {
    Log::Warning("[Behaviour] InvokeAfter on a destroyed behaviour is ignored", this);
    return;
  }
  // The period of -1 sets a single call apart from a repeating one, whose period must be positive.
  GetWorld().ScheduleInvoke(*this, std::move(callback), seconds, -1.f, std::move(name));
}

void Behaviour::InvokeRepeating(std::function<void()> callback, float firstDelay, float period, std::string name) {
  if (!callback) return;
  if (!IsAttached() || !IsAlive()) {
    Log::Warning("[Behaviour] InvokeRepeating on a destroyed behaviour is ignored", this);
    return;
  }
  // Written as a negated comparison so that NaN is refused along with 0 and negative periods;
  // isfinite then refuses infinity.
  if (!(period > 0.f) || !std::isfinite(period)) {
    Log::Error("[Behaviour] InvokeRepeating needs a period > 0, got " + std::to_string(period), this);
    return;
  }
  GetWorld().ScheduleInvoke(*this, std::move(callback), firstDelay, period, std::move(name));
}

void Behaviour::CancelInvokes() {
  if (IsAttached()) GetWorld().CancelInvokes(*this);
}

void Behaviour::CancelInvokes(std::string_view name) {
  if (IsAttached()) GetWorld().CancelInvokes(*this, name);
}

bool Behaviour::IsInvoking(std::string_view name) const {
  return IsAttached() && GetWorld().IsInvoking(*this, name);
}

RoutineHandle Behaviour::StartRoutine(Coroutine routine) {
  if (!IsAttached()) {
    Log::Error("[Behaviour] Can't start a routine on a destroyed behaviour", this);
    return {};
  }
  return GetEngine().GetRoutines().Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
  if (routineCount_ > 0 && IsAttached()) GetEngine().GetRoutines().StopAll(*this);
}

}  // namespace engine
