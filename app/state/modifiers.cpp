#include "app/state/modifiers.h"

namespace app {

std::string Modificator::ToString() const { return EnumToString(ModType) + " " + std::to_string(Value); }

std::string CommonModificator::ToString() const {
  return "COMMON MODIFICATOR: MOD: " + Modificator.ToString() + " | FILTERS: " + EnumToString(Filters) +
         " | GROUPS: " + EnumToString(GroupTypeFilter) + " | LOCATION: " + EnumToString(LocationTypeFilter) +
         " | LIGHTCYCLE: " + EnumToString(LightCycleFilter) + " | WEATHER: " + EnumToString(WeatherFilter);
}

std::string PersonalModificator::ToString() const {
  return "PERSONAL MODIFICATOR: NAMES: " + Names + " | MOD: " + Modificator.ToString();
}

}  // namespace app
