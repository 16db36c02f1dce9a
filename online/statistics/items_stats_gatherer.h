#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/models/player_items_model.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/collecting/collectable_type.h"
#include "online/statistics/statistic_service.h"

namespace collecting {
class BatteryLimitedCollection;
}
namespace world {
class CharacterControl;
}

namespace online {

// Catches (the first familiar and the first plant of a game state apart), inventory growth and battery slots.
class ItemsStatsGatherer final : public core::di::Injectable, public IStatisticsGatherer {
 public:
  static constexpr const char* First = "First";

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<collecting::BatteryLimitedCollection> BattetBatteryLimitedCollection;

  ItemsStatsGatherer();

  void Init(StatisticsService& service) override;
  void Dispose() override {}

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnCollectionSuccess(collecting::CollectableType type, std::string groupId, std::int32_t stars);
  void OnIncreaseInventorySuccess(std::int32_t capacity);
  void OnBatterySlotsUnlocked(collecting::BatterySlotType slotType, std::int32_t openCount);

  std::string _group;
  std::string _inventoryKey;
  StatisticsService* _service = nullptr;
  // The state current at Init; a later load keeps the object and fills it in place.
  app::GameState* _gameState = nullptr;
};

}  // namespace online
