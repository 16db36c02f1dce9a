/*
 * Turns each achievement event into one statistics event in the Achieve group. Init stores the
 * service and subscribes; the handler uses that stored service, so Init has to come first.
 */
#include "online/statistics/achievements_stats_gatherer.h"

#include "core/enum_info.h"
#include "online/statistics/statistics_service.h"
#include "online/statistics/stats_params.h"
#include "progress/i_achievement_events.h"
#include "ui/hud/neighbour.h"

namespace online {

// The group name is the same for every event, so it is converted once and kept.
AchievementsStatsGatherer::AchievementsStatsGatherer() : _group(core::EnumToString(StatsGroup::Achieve)) {}

void AchievementsStatsGatherer::Init(StatisticsService& service) {
  _service = &service;
  ui::Neighbour<progress::IAchievementEvents> achievements("AchievementMediator",
                                                           "paid achievement stages are not gathered", "Statistics");
  // When the lookup finds no achievements, nothing is subscribed and this gatherer stays silent.
  if (auto* events = achievements.Get(Container.get()))
    events->OnAchievementRecieved() += engine::MakeDelegate(this, &AchievementsStatsGatherer::OnAchievementRecieved);
}

void AchievementsStatsGatherer::OnAchievementRecieved(progress::AchievementsTypes type, std::int32_t stage) {
  // The achievement type is the parameter's key and the stage its value: stage 2 is sent as the
  // text "2".
  _service->LogEvent(_group, {{core::EnumToString(type), std::to_string(stage)}});
}

void AchievementsStatsGatherer::DeclareDependencies(core::di::DependencySink& d) {
  d("Container", Container);
  Injectable::DeclareDependencies(d);
}

}  // namespace online
