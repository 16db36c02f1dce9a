#pragma once

#include <cstdint>
#include <string>

#include "core/date_time.h"

namespace online {

// One local reminder as the device schedules it. The game sets only the message and the time; the other
// texts stay empty and leave the plug-in's defaults.
struct Notification {
  std::int32_t NotificationId = 0;
  std::string Title;
  std::string Message;
  std::string Sound;
  std::string IconSmall;
  std::string IconLarge;
  // The zero moment schedules without a time; a moment without kind is local time.
  core::DateTime Time;
};

}  // namespace online
