#pragma once

#include <memory>
#include <string>

#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "domain/shops/shop_states.h"
#include "domain/world/character_type.h"
#include "online/statistics/statistic_service.h"

namespace online {

// The wardrobe and the attic's decoration: bought costumes, clothes put on, items placed in slots.
class AtticStatsGatherer final : public core::di::Injectable, public IStatisticsGatherer {
 public:
  std::shared_ptr<attic::IClothesSwitcherModel> ClothesSwitcherModel;
  // The decoration screen is looked up at Init: it may not be built.
  std::shared_ptr<core::di::Container> Container;

  void Init(StatisticsService& service) override;
  void Dispose() override {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnClothesBought(std::string name);
  void OnClothesSet(world::CharacterType character);
  void OnStorageItemPlaced(shops::DecorType decorType);

  StatisticsService* _service = nullptr;
};

}  // namespace online
