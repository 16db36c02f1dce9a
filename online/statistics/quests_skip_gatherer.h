/*
 * Declares a gatherer that listens to the quests model and passes each skip to the statistics
 * service as one event.
 */
#pragma once

#include <memory>
#include <string>

#include "core/di/injectable.h"
#include "online/statistics/statistic_service.h"

namespace progress {
class QuestsModel;
}

namespace online {

// Quest-log waits skipped for hard currency.
class QuestsSkipGatherer final : public core::di::Injectable, public IStatisticsGatherer {
 public:
  std::shared_ptr<progress::QuestsModel> QuestsModel;

  void Init(StatisticsService& service) override;
  void Dispose() override {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnQuestTimeHardSkipped(std::string questId);

  // Set by Init and not owned; the service itself holds the gatherer.
  StatisticsService* _service = nullptr;
};

}  // namespace online
