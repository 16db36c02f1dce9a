/*
 * Turns a count of seconds into text in two independent ways, one as localised units that skips
 * empty parts, the other as a fixed minutes and seconds form. Neither keeps any state.
 */
#include "app/scenes/time_to_string_converter.h"

#include <cstdio>

#include "app/localization/localization.h"
#include "app/localization/localized_text.h"

namespace app {

std::string TimeToStringConverter::SecondsToString(int seconds) {
  if (seconds <= 0) return {};
  struct Part {
    int value;
    const char* unit;
  };
  // Each remainder strips the larger units before the division: 90061 gives 1 day, 1 hour, 1
  // minute and 1 second.
  const Part parts[] = {{seconds / 86400, LocalizedText::Day},
                        {seconds % 86400 / 3600, LocalizedText::Hour},
                        {seconds % 3600 / 60, LocalizedText::Minute},
                        {seconds % 60, LocalizedText::Second}};
  std::string text;
  // A unit without a translation adds its number alone.
  for (const Part& part : parts)
    if (part.value > 0) text += std::to_string(part.value) + Localization::Get(part.unit).value_or("");
  return text;
}

std::string TimeUtils::HumanReadableFloatTime(float stateSeconds) {
  // The cast drops the fraction. Hours are not split off, so 3725 gives "62:05".
  const long long whole = static_cast<long long>(stateSeconds);
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
  return text;
}

}  // namespace app
