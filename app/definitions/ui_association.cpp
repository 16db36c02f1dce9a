/*
 * Translates map values into sprite names. The single-name getters share one linear search and
 * differ only in the record list and key they hand it; the plural getters split a flags value into
 * its named members and send each one through the matching single-name getter.
 */
#include "app/definitions/ui_association.h"

namespace app {
namespace {

// `keyOf` picks the key field, since each record type names its own differently. Keys are compared
// whole, not bit by bit: a value combining two flags finds only a record with that same
// combination.
template <class Records, class Key, class KeyOf>
std::string FindAssociation(const Records& records, Key key, KeyOf keyOf) {
  for (const auto& record : records)
    if (keyOf(record) == key) return record.Association;
  return {};
}

// The sprite names of the named flags of `value`, ascending (see UIAssociation).
template <class E, class Lookup>
std::vector<std::string> FlagNames(E value, Lookup lookup) {
  // With named members 1, 2 and 4, the value 5 gives the names of 1 and 4, and -1 gives all three.
  std::vector<std::string> names;
  // Leaves before the loop, so even a member of value 0 adds no name.
  if (core::ToInt(value) == 0) return names;
  // EnumValues lists the members in ascending order of value.
  for (E flag : core::EnumValues<E>())
    if (core::ToInt(value) == -1 || core::HasFlag(value, flag)) names.push_back(lookup(flag));
  return names;
}

}  // namespace

std::string UIAssociation::GetLocationTextureName(app::Location location) const {
  return FindAssociation(Locations, location, [](const auto& r) { return r.Location; });
}
std::string UIAssociation::GetWeatherTextureName(app::Weather weather) const {
  return FindAssociation(Weathers, weather, [](const auto& r) { return r.Weather; });
}
std::string UIAssociation::GetLightCycleTextureName(app::LightCycle lightCycle) const {
  return FindAssociation(LightCycle, lightCycle, [](const auto& r) { return r.LightCycle; });
}
std::string UIAssociation::GetCharacterIconTextureName(world::CharacterType characterType) const {
  return FindAssociation(Characters, characterType, [](const auto& r) { return r.CharacterType; });
}
std::string UIAssociation::GetNpcIconTextureName(world::InteractiveObjectID interactiveObjectId) const {
  return FindAssociation(UIInteractivObjectAssociations, interactiveObjectId, [](const auto& r) { return r.InteractiveObject; });
}
// Forwards, so a change to the icon lookup changes this one too.
std::string UIAssociation::GetInteractivObjectTextureName(world::InteractiveObjectID interactiveObjectId) const {
  return GetNpcIconTextureName(interactiveObjectId);
}

// A flag without a record still adds its "", so the result's length follows the flags, not the
// records.
std::vector<std::string> UIAssociation::GetLocationTextureNames(app::Location locations) const {
  return FlagNames(locations, [this](app::Location l) { return GetLocationTextureName(l); });
}
std::vector<std::string> UIAssociation::GetWeatherTextureNames(app::Weather weather) const {
  return FlagNames(weather, [this](app::Weather w) { return GetWeatherTextureName(w); });
}
std::vector<std::string> UIAssociation::GetLightCycleTextureNames(app::LightCycle lightCycle) const {
  return FlagNames(lightCycle, [this](app::LightCycle l) { return GetLightCycleTextureName(l); });
}

}  // namespace app
