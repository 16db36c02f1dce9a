#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/enum_info.h"
#include "core/ordered_map.h"
#include "domain/app/currency.h"
#include "domain/app/key_value_pair.h"
#include "domain/app/record_info.h"

namespace collecting {

// There is no value 0. CameraCharge and ShovelCharge are the chargeable tools; Camera and Sickle name the
// tools whose levels the tools model keeps.
#define GLIMMER_TOOL_TYPE(X) X(Camera, 1) X(Sickle, 2) X(CameraCharge, 3) X(ShovelCharge, 4)
GLIMMER_ENUM(ToolType, GLIMMER_TOOL_TYPE)

#define GLIMMER_BATTERY_SLOT_TYPE(X) X(Start, 0) X(Soft, 1) X(Hard, 2) X(StartOffer, 3) X(Extra, 4)
GLIMMER_ENUM(BatterySlotType, GLIMMER_BATTERY_SLOT_TYPE)

// Saved copy of one battery-slot group's definition.
struct BatteryLimitedSlots {
  collecting::BatterySlotType SlotType{};
  std::int32_t Open = 0;
  std::int32_t SlotCount = 0;
  std::int32_t OrderOpen = 0;
  std::int32_t OrderClose = 0;

  GLIMMER_RECORD(BatteryLimitedSlots, "Data.Models.BatteryLimitedSlots", DataContract, GLIMMER_FIELD(SlotType),
                 GLIMMER_FIELD(Open), GLIMMER_FIELD(SlotCount), GLIMMER_FIELD(OrderOpen), GLIMMER_FIELD(OrderClose))
};

// The charge of one chargeable tool, per variant (bought for soft or for hard currency).
struct ChargeToolState {
  core::OrderedMap<app::CurrencyType, std::int32_t> Charge{{app::CurrencyType::Soft, 0}, {app::CurrencyType::Hard, 0}};
  std::optional<std::string> CurrentId;
  core::OrderedMap<app::CurrencyType, bool> TimerInited{{app::CurrencyType::Soft, false},
                                                        {app::CurrencyType::Hard, false}};
  core::OrderedMap<app::CurrencyType, std::string> Ids{{app::CurrencyType::Soft, ""}, {app::CurrencyType::Hard, ""}};

  GLIMMER_RECORD(ChargeToolState, "Zerv.Tavik.Data.State.EnergyTools.ChargeToolState", DataContract,
                 GLIMMER_FIELD(Charge), GLIMMER_FIELD(CurrentId), GLIMMER_FIELD(TimerInited), GLIMMER_FIELD(Ids))
};

// The charge tools and batteries of the player. A new record is stamped with the device's UTC time (not the
// game clock).
struct ChargeToolsState {
  ChargeToolsState();

  core::OrderedMap<ToolType, std::shared_ptr<ChargeToolState>> ToolsState;
  core::OrderedMap<std::string, std::int32_t> Batteries;
  core::DateTime OffGameTime;
  std::int32_t BatteriesSlotCount = 0;
  app::KeyValuePair<core::DateTime, std::int32_t> BatteriesBoughtWithSoft;
  std::vector<std::shared_ptr<BatteryLimitedSlots>> BatterySlots;

  GLIMMER_RECORD(ChargeToolsState, "Zerv.Tavik.Data.State.EnergyTools.ChargeToolsState", DataContract,
                 GLIMMER_FIELD(ToolsState), GLIMMER_FIELD(Batteries), GLIMMER_FIELD(OffGameTime),
                 GLIMMER_FIELD(BatteriesSlotCount), GLIMMER_FIELD(BatteriesBoughtWithSoft), GLIMMER_FIELD(BatterySlots))
};

}  // namespace collecting
