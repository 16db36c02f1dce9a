#include "engine/behaviour.h"

#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (IsAttached()) GetWorld().UpdateEnabledState(*this);
}

void Behaviour::InvokeAfter(std::function<void()> callback, float seconds) {
  if (!callback) return;
  if (!IsAttached() || !IsAlive()) {
    Log::Warning("[Behaviour] InvokeAfter on a destroyed behaviour is ignored", this);
    return;
  }
  GetWorld().ScheduleInvoke(*this, std::move(callback), seconds);
}

void Behaviour::CancelInvokes() {
  if (IsAttached()) GetWorld().CancelInvokes(*this);
}

}  // namespace engine
