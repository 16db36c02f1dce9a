/*
 * Answers every time request from the shared ZervUnbiasedTime instance, so the provider keeps no
 * time of its own.
 */
#include "app/time/current_time_provider.h"

#include "app/time/zerv_unbiased_time.h"
#include "core/errors.h"

namespace app {

core::DateTime CurrentTimeProvider::CurrentTimeUtc() { return ZervUnbiasedTime::Instance().Now(); }

void CurrentTimeProvider::ListenApplication(engine::Event<>&, engine::Event<bool>&) {
  throw core::NotImplementedError();
}

}  // namespace app
