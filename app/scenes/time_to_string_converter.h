#pragma once

#include <string>

namespace app {

class TimeToStringConverter {
 public:
  // Days, hours, minutes and seconds: each part above 0 as its number followed by its localised unit
  // ("SCRIPTABLE_TEXTDB_TEXT_DAY" ...), with nothing between the parts; "" for 0 and less.
  static std::string SecondsToString(int seconds);
};

class TimeUtils {
 public:
  // Minutes and seconds of the whole seconds, at least two digits each: 95.7 gives "01:35".
  static std::string HumanReadableFloatTime(float stateSeconds);
};

}  // namespace app
