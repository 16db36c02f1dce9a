#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/progress/achievements_types.h"
#include "online/statistics/statistic_service.h"

namespace online {

// Achievement stages paid. The achievements are looked up at Init: they may not be built.
class AchievementsStatsGatherer final : public core::di::Injectable, public IStatisticsGatherer {
 public:
  std::shared_ptr<core::di::Container> Container;

  AchievementsStatsGatherer();
  void Init(StatisticsService& service) override;
  void Dispose() override {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnAchievementRecieved(progress::AchievementsTypes type, std::int32_t stage);

  StatisticsService* _service = nullptr;
  std::string _group;
};

}  // namespace online
