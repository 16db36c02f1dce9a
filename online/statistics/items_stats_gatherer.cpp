/*
 * Reports catches, inventory growth and battery slots as events of the Item group, each with one
 * key and one value. Init subscribes a handler to each source that was injected, and the handlers
 * join enum names and the received data with underscores. The IsFirstTaken flags in the game state
 * decide whether a catch is logged as a tutorial first or as an ordinary one. The handlers use
 * _service without a check, so it has to be set before they are subscribed.
 */
#include "online/statistics/items_stats_gatherer.h"

#include <utility>

#include "collecting/battery_limited_collection.h"
#include "core/enum_info.h"
#include "online/statistics/statistics_service.h"
#include "online/statistics/stats_params.h"
#include "world/character_control.h"

namespace online {

// The group and the inventory key are converted once here because several handlers reuse them.
ItemsStatsGatherer::ItemsStatsGatherer()
    : _group(core::EnumToString(StatsGroup::Item)), _inventoryKey(core::EnumToString(StatsEvents::Inventory)) {}

void ItemsStatsGatherer::Init(StatisticsService& service) {
  _service = &service;
  // Without a save controller the state stays null, and each catch is then logged as an ordinary
  // one.
  _gameState = SaveController ? SaveController->GetGameState() : nullptr;
  if (CharacterControl)
    CharacterControl->CollectedCardSucccess += engine::MakeDelegate(this, &ItemsStatsGatherer::OnCollectionSuccess);
  if (PlayerItemsModel)
    PlayerItemsModel->IncreaseSuccess() += engine::MakeDelegate(this, &ItemsStatsGatherer::OnIncreaseInventorySuccess);
  if (BattetBatteryLimitedCollection)
    BattetBatteryLimitedCollection->BatterySlotsUnlocked +=
        engine::MakeDelegate(this, &ItemsStatsGatherer::OnBatterySlotsUnlocked);
}

void ItemsStatsGatherer::OnCollectionSuccess(collecting::CollectableType type, std::string groupId, std::int32_t) {
  // A type missing from an older save counts as not taken yet.
  if (_gameState && !std::exchange(_gameState->IsFirstTaken[type], true)) {
    _service->LogEvent(_group, {{core::EnumToString(StatsEvents::Tutorial),
                                 std::string(First) + StatsParams::Underscore + core::EnumToString(type)}});
    // A first catch is not logged under Main as well, so Main counts leave out one catch per type.
    return;
  }
  _service->LogEvent(_group, {{core::EnumToString(StatsEvents::Main),
                               core::EnumToString(StatsPostfix::Get) + StatsParams::Underscore + groupId}});
}

void ItemsStatsGatherer::OnIncreaseInventorySuccess(std::int32_t capacity) {
  // A capacity of 12 gives the value "Upgrade_12".
  _service->LogEvent(_group, {{_inventoryKey, core::EnumToString(StatsPostfix::Upgrade) + StatsParams::Underscore +
                                                  std::to_string(capacity)}});
}

void ItemsStatsGatherer::OnBatterySlotsUnlocked(collecting::BatterySlotType slotType, std::int32_t openCount) {
  // Shares the inventory key with capacity upgrades, and the leading word tells them apart: an
  // open count of 3 gives "Buy_<slotType>_3".
  _service->LogEvent(_group, {{_inventoryKey, core::EnumToString(StatsPostfix::Buy) + StatsParams::Underscore +
                                                  core::EnumToString(slotType) + StatsParams::Underscore +
                                                  std::to_string(openCount)}});
}

void ItemsStatsGatherer::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("CharacterControl", CharacterControl);
  d("PlayerItemsModel", PlayerItemsModel);
  d("BattetBatteryLimitedCollection", BattetBatteryLimitedCollection);
  Injectable::DeclareDependencies(d);
}

}  // namespace online
