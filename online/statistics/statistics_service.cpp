/*
 * Runs the analytics pipeline: gatherers turn game happenings into events, and the service hands
 * these to its sinks. OnInjected fills both lists, opens the sessions and only then starts the
 * gatherers, so an event logged during a gatherer's Init already finds an open session. OnDispose
 * goes the other way round for the same reason.
 */
#include "online/statistics/statistics_service.h"

#include <any>

#include "online/statistics/achievements_stats_gatherer.h"
#include "online/statistics/attic_stats_gatherer.h"
#include "online/statistics/currency_soft_stats_gatherer.h"
#include "online/statistics/items_stats_gatherer.h"
#include "online/statistics/magic_stats_gatherer.h"
#include "online/statistics/quests_skip_gatherer.h"
#include "online/statistics/time_cheat_gatherer.h"
#include "online/statistics/tutorial_progress_stats_gatherer.h"

namespace online {

void ExternalStatisticService::LogEvent(const std::string&, const std::map<std::string, std::string>& values) {
  // The form an analytics library takes; no library is connected, so it goes nowhere.
  std::map<std::string, std::any> parameters;
  for (const auto& [key, value] : values) parameters.emplace(key, value);
}

void StatisticsService::LogEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  // With no sinks the event is dropped silently.
  for (const auto& sink : _statisticServices) sink->LogEvent(name, values);
}

void StatisticsService::LogEvent(const std::string& name) {
  for (const auto& sink : _statisticServices) sink->LogEvent(name);
}

void StatisticsService::DeclareDependencies(core::di::DependencySink& d) {
  // The fields all have the interface type, so the concrete class to inject has to be named for
  // each one.
  d.As<online::CurrencySoftStatsGatherer>("CurrencySoftStatsGatherer", CurrencySoftStatsGatherer);
  d.As<online::TimeCheatGatherer>("TimeCheatGatherer", TimeCheatGatherer);
  d.As<online::TutorialProgressStatsGatherer>("TutorialProgressStatsGatherer", TutorialProgressStatsGatherer);
  d.As<online::AtticStatsGatherer>("AtticStatsGatherer", AtticStatsGatherer);
  d.As<online::QuestsSkipGatherer>("QuestsSkipGatherer", QuestsSkipGatherer);
  d.As<online::ItemsStatsGatherer>("ItemsStatsGatherer", ItemsStatsGatherer);
  d.As<online::MagicStatsGatherer>("MagicStatsGatherer", MagicStatsGatherer);
  d.As<online::AchievementsStatsGatherer>("AchievementsStatsGatherer", AchievementsStatsGatherer);
  Injectable::DeclareDependencies(d);
}

// An override can supply other sinks. It takes effect because the call comes from OnInjected and
// not from a constructor, where virtual dispatch would stop at this class.
std::vector<std::shared_ptr<IStatisticService>> StatisticsService::CreateStatisticServices() {
  return {std::make_shared<ExternalStatisticService>()};
}

// Meant to run once per service: both lists are appended to without being cleared, so a second
// call would start the same gatherers again.
void StatisticsService::OnInjected() {
  // This array sets the order of both Init and Dispose; the order in DeclareDependencies has no
  // effect on it.
  const std::shared_ptr<IStatisticsGatherer> inOrder[] = {
      CurrencySoftStatsGatherer, TutorialProgressStatsGatherer, TimeCheatGatherer, AtticStatsGatherer,
      QuestsSkipGatherer,        ItemsStatsGatherer,            MagicStatsGatherer, AchievementsStatsGatherer};
  for (const auto& gatherer : inOrder)
    if (gatherer) _gatherers.push_back(gatherer);
  for (auto& sink : CreateStatisticServices()) _statisticServices.push_back(std::move(sink));
  for (const auto& sink : _statisticServices) sink->StartSession();
  for (const auto& gatherer : _gatherers) gatherer->Init(*this);
}

void StatisticsService::OnDispose() {
  // Gatherers go first so that anything they log while disposing still reaches an open session.
  for (const auto& gatherer : _gatherers) gatherer->Dispose();
  for (const auto& sink : _statisticServices) sink->StopSession();
}

}  // namespace online
