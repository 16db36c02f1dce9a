#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/collecting/spell_active.h"
#include "online/statistics/statistic_service.h"

namespace online {

// Spells cast and cooldowns ended. The spell system is looked up at Init: it may not be built.
class MagicStatsGatherer final : public core::di::Injectable, public IStatisticsGatherer {
 public:
  std::shared_ptr<core::di::Container> Container;

  MagicStatsGatherer();
  void Init(StatisticsService& service) override;
  void Dispose() override {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnSpellCast(collecting::SpellType spell);
  void OnSpellCooldown(collecting::SpellType spell);

  StatisticsService* _service = nullptr;
  std::string _group;
  std::string _event;
  std::string _useKey;
  std::string _cooldownKey;
};

}  // namespace online
