#include "app/time/current_time_provider.h"

#include <stdexcept>

#include "app/time/zerv_unbiased_time.h"

namespace app {

DateTime CurrentTimeProvider::CurrentTimeUtc() { return ZervUnbiasedTime::Instance().Now(); }

void CurrentTimeProvider::ListenApplication(engine::Event<>&, engine::Event<bool>&) {
  throw std::logic_error("The method or operation is not implemented.");
}

}  // namespace app
