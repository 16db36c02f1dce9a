#pragma once

#include "core/date_time.h"
#include "core/di/injectable.h"

namespace app {

// The device's local date and time (not the game clock), for what is shown or scheduled in the player's
// own time zone.
class ILocalTimeProvider {
 public:
  virtual ~ILocalTimeProvider() = default;
  virtual core::DateTime GetLocalTime() = 0;
};

class LocalTimeProvider : public core::di::Injectable, public ILocalTimeProvider {
 public:
  core::DateTime GetLocalTime() override { return core::DeviceClock::Now(); }
};

}  // namespace app
