#pragma once

#include <cstdint>

#include "core/di/injectable.h"
#include "online/statistics/statistic_service.h"

namespace online {

// Clock changes; nothing detects them yet, so nothing calls it.
class TimeCheatGatherer final : public core::di::Injectable, public IStatisticsGatherer {
 public:
  void Init(StatisticsService& service) override { _context = &service; }
  void Dispose() override { _context = nullptr; }
  void OnTimeCheating(std::int64_t delta);

 private:
  StatisticsService* _context = nullptr;
};

}  // namespace online
