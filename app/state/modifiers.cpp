/*
 * Builds one-line text forms of the modifiers; both outer forms embed the text of the inner
 * Modificator.
 */
#include "app/state/modifiers.h"

namespace app {

std::string Modificator::ToString() const { return core::EnumToString(ModType) + " " + std::to_string(Value); }

std::string CommonModificator::ToString() const {
  return "COMMON MODIFICATOR: MOD: " + Modificator.ToString() + " | FILTERS: " + core::EnumToString(Filters) +
         " | GROUPS: " + core::EnumToString(GroupTypeFilter) +
         " | LOCATION: " + core::EnumToString(LocationTypeFilter) +
         " | LIGHTCYCLE: " + core::EnumToString(LightCycleFilter) + " | WEATHER: " + core::EnumToString(WeatherFilter);
}

std::string PersonalModificator::ToString() const {
  // Prints the names as received, while matching reads NamesList, so this text does not show what
  // would match.
  return "PERSONAL MODIFICATOR: NAMES: " + Names + " | MOD: " + Modificator.ToString();
}

}  // namespace app
