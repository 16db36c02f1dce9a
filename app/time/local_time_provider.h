#pragma once

#include "app/state/date_time.h"
#include "core/di/injectable.h"

namespace app {

// The device's local date and time (not the game clock), for what is shown or scheduled in the player's
// own time zone.
class ILocalTimeProvider {
 public:
  virtual ~ILocalTimeProvider() = default;
  virtual DateTime GetLocalTime() = 0;
};

class LocalTimeProvider : public core::di::Injectable, public ILocalTimeProvider {
 public:
  DateTime GetLocalTime() override { return DeviceClock::Now(); }
};

}  // namespace app
