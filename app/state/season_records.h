#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/enum_info.h"
#include "domain/app/currency.h"
#include "domain/app/key_value_pair.h"
#include "domain/app/league_names.h"
#include "domain/app/record_info.h"

namespace app {

// A weekly window in UTC from its start weekday and time of day to its end weekday and time of day.
struct Season {
  core::DayOfWeek StartDay{};
  core::TimeSpan StartTime;
  core::DayOfWeek EndDay{};
  core::TimeSpan EndTime;
  std::int32_t EntryLimit = 0;

  std::string ToString() const;

  GLIMMER_RECORD(Season, "Model.ServerModel.Season", Plain, GLIMMER_FIELD(StartDay), GLIMMER_FIELD(StartTime),
                 GLIMMER_FIELD(EndDay), GLIMMER_FIELD(EndTime), GLIMMER_FIELD(EntryLimit))
};

struct LeagueReward {
  KeyValuePair<CurrencyType, std::int32_t> CurrencyReward;

  std::string ToString() const;
  // "Currency reward: <currency> <amount>".
  static std::string GetStringReward(const LeagueReward& reward);

  GLIMMER_RECORD(LeagueReward, "Model.ServerModel.LeagueReward", Plain, GLIMMER_FIELD(CurrencyReward))
};

struct League {
  std::string Name;
  bool IsTop = false;
  std::int32_t Border = 0;
  LeagueReward Reward;

  std::string ToString() const;

  GLIMMER_RECORD(League, "Model.ServerModel.League", Plain, GLIMMER_FIELD(Name), GLIMMER_FIELD(IsTop),
                 GLIMMER_FIELD(Border), GLIMMER_FIELD(Reward))
};

// A collectable or clothes id with the reward given in its place.
struct Entity {
  std::string Name;
  KeyValuePair<CurrencyType, std::int32_t> CompensationReward;

  GLIMMER_RECORD(Entity, "Model.ServerModel.Entity", Plain, GLIMMER_FIELD(Name), GLIMMER_FIELD(CompensationReward))
};

struct Subseason {
  std::string Name;

  std::string ToString() const;

  GLIMMER_RECORD(Subseason, "Model.ServerModel.Subseason", Plain, GLIMMER_FIELD(Name))
};

struct SubseasonSked {
  GLIMMER_RECORD(SubseasonSked, "Model.ServerModel.SubseasonSked", Plain)
};

struct SubseasonsSettings {
  GLIMMER_RECORD(SubseasonsSettings, "Model.ServerModel.SubseasonsSettings", Plain)
};

struct Indexable {
  GLIMMER_RECORD(Indexable, "Model.ServerModel.Indexable", Plain)
};

struct LeagueNamesExtension {
  // The localised text of the league's key (looked up through `localize`); "" for a value outside the names.
  static std::string GetLocalizedName(LeagueNames name, const std::function<std::string(std::string_view)>& localize);
};

// Leagues sort by border, highest first.
struct LeagueComparer {
  int Compare(const League& x, const League& y) const;
};

}  // namespace app
