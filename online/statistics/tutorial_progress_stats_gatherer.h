#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "online/statistics/statistic_service.h"
#include "online/statistics/stats_params.h"

namespace online {

// Tutorial milestones, each sent once per game state: the scenarios' milestone action calls it.
class TutorialProgressStatsGatherer final : public core::di::Injectable, public IStatisticsGatherer {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  void Init(StatisticsService& service) override;
  void Dispose() override {}

  // Logs the milestone under its group unless the game state has it already (a warning then); records it and
  // restarts the stage's time counter.
  void SendTutorialMilestoneEvent(const StatsParams& statsParams);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  StatisticsService* _context = nullptr;
  // The game state's own list (the state keeps its address across loads), so what is sent is saved.
  std::vector<std::string>* _sentEvents = nullptr;
};

}  // namespace online
