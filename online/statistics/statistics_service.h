#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/di/injectable.h"
#include "online/statistics/statistic_service.h"

namespace online {

// The one entry point of analytics: every event goes to each sink, in order and unchanged. At start it opens
// the sinks' sessions and then starts the gatherers; at quit it disposes the gatherers and then closes the
// sessions. A sink that throws stops that event's fan-out and the exception reaches the caller.
class StatisticsService : public core::di::Injectable, public core::di::IDependent {
 public:
  // The gatherers, each injected as its own class; they start in the order of OnInjected. An empty one is
  // left out.
  std::shared_ptr<IStatisticsGatherer> CurrencySoftStatsGatherer;
  std::shared_ptr<IStatisticsGatherer> TimeCheatGatherer;
  std::shared_ptr<IStatisticsGatherer> TutorialProgressStatsGatherer;
  std::shared_ptr<IStatisticsGatherer> AtticStatsGatherer;
  std::shared_ptr<IStatisticsGatherer> QuestsSkipGatherer;
  std::shared_ptr<IStatisticsGatherer> ItemsStatsGatherer;
  std::shared_ptr<IStatisticsGatherer> MagicStatsGatherer;
  std::shared_ptr<IStatisticsGatherer> AchievementsStatsGatherer;

  void LogEvent(const std::string& name, const std::map<std::string, std::string>& values);
  void LogEvent(const std::string& name);

  void OnInjected() override;
  // Called by the application listener at quit, after its final save.
  void OnDispose() override;

  const std::vector<std::shared_ptr<IStatisticService>>& StatisticServices() const { return _statisticServices; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
  // Makes the sinks, by default the one ExternalStatisticService.
  virtual std::vector<std::shared_ptr<IStatisticService>> CreateStatisticServices();

 private:
  std::vector<std::shared_ptr<IStatisticService>> _statisticServices;
  std::vector<std::shared_ptr<IStatisticsGatherer>> _gatherers;
};

}  // namespace online
