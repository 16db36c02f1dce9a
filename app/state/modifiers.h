#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/enum_info.h"
#include "domain/app/collectible_flags.h"
#include "domain/app/record_info.h"

// Spawn-chance modifiers of subseasons, sent by the server.
namespace app {

#define GLIMMER_MOD_TYPE(X) X(Rarity, 0) X(Star, 1) X(Rating, 2)
GLIMMER_ENUM(ModType, GLIMMER_MOD_TYPE)

struct Modificator {
  app::ModType ModType{};
  std::int32_t Value = 0;

  std::string ToString() const;

  GLIMMER_RECORD(Modificator, "Model.ServerModel.Models.Modificator", Plain, GLIMMER_FIELD(ModType),
                 GLIMMER_FIELD(Value))
};

struct BaseModificator {
  std::string ModName;

  GLIMMER_RECORD(BaseModificator, "Model.ServerModel.Models.BaseModificator", Plain, GLIMMER_FIELD(ModName))
};

// A modifier for classes of collectables.
struct CommonModificator : BaseModificator {
  app::Modificator Modificator;
  app::Filters Filters{};
  CollectibleGroupType GroupTypeFilter{};
  Location LocationTypeFilter{};
  LightCycle LightCycleFilter{};
  Weather WeatherFilter{};

  // The type matches and each of the group's GroupType, Location, LightCycle and Weather shares a bit with the
  // matching filter (Filters is not consulted).
  template <class Group>
  bool IsEntitySuitable(app::ModType modType, const Group& group) const {
    auto shares = [](auto a, auto b) { return (core::ToInt(a) & core::ToInt(b)) != 0; };
    return modType == Modificator.ModType && shares(group.GroupType, GroupTypeFilter) &&
           shares(group.Location, LocationTypeFilter) && shares(group.LightCycle, LightCycleFilter) &&
           shares(group.Weather, WeatherFilter);
  }

  std::string ToString() const;

  GLIMMER_DERIVED_RECORD(CommonModificator, BaseModificator, "Model.ServerModel.Models.CommonModificator", Plain,
                         GLIMMER_FIELD(Modificator), GLIMMER_FIELD(Filters), GLIMMER_FIELD(GroupTypeFilter),
                         GLIMMER_FIELD(LocationTypeFilter), GLIMMER_FIELD(LightCycleFilter),
                         GLIMMER_FIELD(WeatherFilter))
};

// A modifier for named collectables.
struct PersonalModificator : BaseModificator {
  // The names as received.
  std::string Names;
  app::Modificator Modificator;
  // The parsed names, set by the subseason manager.
  std::vector<std::string> NamesList;

  void SetNames(std::vector<std::string> names) { NamesList = std::move(names); }
  bool IsEntitySuitable(app::ModType modType, const std::string& name) const {
    return modType == Modificator.ModType && std::find(NamesList.begin(), NamesList.end(), name) != NamesList.end();
  }

  std::string ToString() const;

  GLIMMER_DERIVED_RECORD(PersonalModificator, BaseModificator, "Model.ServerModel.Models.PersonalModificator",
                         Plain, GLIMMER_FIELD(Names), GLIMMER_FIELD(Modificator), GLIMMER_FIELD(NamesList))
};

}  // namespace app
