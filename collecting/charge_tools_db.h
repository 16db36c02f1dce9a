#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum_info.h"
#include "core/ordered_map.h"
#include "core/time_span.h"
#include "domain/app/currency.h"
#include "domain/app/record_info.h"
#include "domain/collecting/charge_tools_state.h"

namespace app {
class ToolsDB;
}

namespace collecting {

// The kind of a battery; the database holds one battery definition per kind.
#define GLIMMER_BATTERY_TYPE(X) X(Weak, 0) X(Strong, 1)
GLIMMER_ENUM(BatteryType, GLIMMER_BATTERY_TYPE)

// Base of the charge-tools design records. The id is unique across all of them and is also the record's item
// id in the catalogue and the shops; callers tell the kinds apart by type (ChargeToolsModel::IsChargeable).
class IdItem {
 public:
  virtual ~IdItem() = default;
  std::string Id;

  GLIMMER_RECORD(IdItem, "IdItem", DataContract, GLIMMER_FIELD(Id))
};

// A record with a level: a tool's place in its chain (1, 2, 3, ...) or the shop level that sells a battery.
class LevelItem : public IdItem {
 public:
  std::int32_t Level = 0;

  GLIMMER_DERIVED_RECORD(LevelItem, IdItem, "ChargeTools.LevelItem", DataContract, GLIMMER_FIELD(Level))
};

// One variant (bought for soft or hard currency) and level of a chargeable tool.
class ChargeDbItem final : public LevelItem {
 public:
  static constexpr std::int32_t SECONDS_IN_HOUR = 3600;

  collecting::ToolType ToolType{};
  app::CurrencyType CurrencyType{};
  // Localisation key.
  std::string Description;
  // Sprite name in the atlases.
  std::string Sprite;
  std::int32_t ChargeStartCount = 0;
  // Recharge period in seconds; a tool without a positive one gets no timer.
  std::int32_t TimeSpan = 0;
  std::int32_t ChargeTimeDelta = 0;
  std::int32_t MaxCharge = 0;
  std::int32_t ActionDelta = 0;

  // Charge per hour: ChargeTimeDelta / TimeSpan * 3600 in 32-bit float, truncated; 0 without a period.
  std::int32_t RestoreSpeed() const;
  core::TimeSpan ActualTimeSpan() const { return core::TimeSpan::FromSeconds(TimeSpan); }
  bool HasPeriod() const { return TimeSpan > 0; }

  GLIMMER_DERIVED_RECORD(ChargeDbItem, LevelItem, "ChargeTools.ChargeDbItem", DataContract, GLIMMER_FIELD(ToolType),
                         GLIMMER_FIELD(CurrencyType), GLIMMER_FIELD(Description), GLIMMER_FIELD(Sprite),
                         GLIMMER_FIELD(ChargeStartCount), GLIMMER_FIELD(TimeSpan), GLIMMER_FIELD(ChargeTimeDelta),
                         GLIMMER_FIELD(MaxCharge), GLIMMER_FIELD(ActionDelta))
};

// One kind of battery.
class Battery final : public LevelItem {
 public:
  static constexpr std::int32_t PERCENTAGE = 100;

  BatteryType Type{};
  std::string Sprite;
  std::string Description;
  // The share of a tool's MaxCharge one battery restores (0.5 = half).
  float RestorePower = 0.f;
  // Not design data: ChargeToolsDb::GetBatteries writes the player's count here.
  std::int32_t Quantity = 0;

  // RestorePower * 100 in 32-bit float, truncated.
  std::int32_t RestorePowerPercented() const;

  GLIMMER_DERIVED_RECORD(Battery, LevelItem, "ChargeTools.Battery", DataContract, GLIMMER_FIELD(Type),
                         GLIMMER_FIELD(Sprite), GLIMMER_FIELD(Description), GLIMMER_FIELD(RestorePower))
};

// One group of battery slots; its id makes it purchasable as an item.
class BatterySlots final : public IdItem {
 public:
  BatterySlotType SlotType{};
  // Open in a new game (the Start group opens in full whatever this says).
  std::int32_t Open = 0;
  std::int32_t SlotCount = 0;
  // Currency and price of one more slot.
  app::CurrencyType CurrencyType{};
  std::int32_t OpenPrice = 0;
  // Sort keys among open and among closed slots in the inventory window (ascending).
  std::int32_t OrderOpen = 0;
  std::int32_t OrderClose = 0;

  GLIMMER_DERIVED_RECORD(BatterySlots, IdItem, "ChargeTools.BatterySlots", DataContract, GLIMMER_FIELD(SlotType),
                         GLIMMER_FIELD(Open), GLIMMER_FIELD(SlotCount), GLIMMER_FIELD(CurrencyType),
                         GLIMMER_FIELD(OpenPrice), GLIMMER_FIELD(OrderOpen), GLIMMER_FIELD(OrderClose))
};

// The charge tools, batteries and battery-slot groups of the game: a design data asset, shared read-only
// (only the batteries' Quantity is written, by GetBatteries). A look-up by id that finds nothing logs the
// warning "Can't find item with id <id>"; a look-up by type returns none silently. Ids compare exactly.
class ChargeToolsDb {
 public:
  std::vector<ChargeDbItem> ChargeTools;
  std::vector<Battery> Batteries;
  std::vector<collecting::BatterySlots> BatterySlots;

  // The database in the packaged resource, read strictly; an id used twice is an error naming both records,
  // and like any unreadable asset gives no database. Then Validate.
  static std::shared_ptr<ChargeToolsDb> Load(std::string_view resource);

  // Error lines, each naming the record, for values the game cannot use: a tool type other than the two
  // chargeable ones, a currency, battery or slot type outside its enumeration (those records are left out),
  // a RestorePower outside (0, 1] (left out, so its type has no battery), a TimeSpan <= 0 (no timer), a
  // MaxCharge <= 0, a ChargeStartCount above MaxCharge, a slot group whose Open is outside 0..SlotCount
  // (clamped), and a battery or slot type without a definition. True when nothing was wrong.
  bool Validate();
  // An error line for every camera level without photo stats in the tools database; true when none lacks.
  bool CheckCameraStats(const app::ToolsDB& toolsDb) const;

  // New lists of the camera and of the sickle tools, in list order.
  std::vector<const ChargeDbItem*> Cameras() const;
  std::vector<const ChargeDbItem*> Tools() const;
  const ChargeDbItem* GetToolById(std::string_view id) const;
  // The same without the warning, for callers that expect misses.
  const ChargeDbItem* FindToolById(std::string_view id) const;
  Battery* GetBatteryById(std::string_view id);
  Battery* GetBatteryByType(BatteryType type);
  // The smallest RestorePower, the earlier one on ties; none for no batteries.
  Battery* GetBatteryWithLowestCapacity();
  // For each entry of the map in its order, the first battery with that id, its Quantity set to the entry's
  // count; entries without a definition are skipped silently. The definitions are shared: a later call's
  // counts stand.
  std::vector<Battery*> GetBatteries(const core::OrderedMap<std::string, std::int32_t>& ids);
  // The first record with the id among the tools, then the batteries, then the slot groups.
  const IdItem* GetItemById(std::string_view id) const;
  const collecting::BatterySlots* GetSlotsByType(BatterySlotType type) const;

  GLIMMER_RECORD(ChargeToolsDb, "ChargeTools.ChargeToolsDb", DataContract, GLIMMER_FIELD_FLAGS(ChargeTools, Array),
                 GLIMMER_FIELD_FLAGS(Batteries, Array), GLIMMER_FIELD_FLAGS(BatterySlots, Array))

 private:
  void WarnMissing(std::string_view id) const;
  // The first id used by two records, as "<list>[<index>]" of both; empty when all differ.
  std::string FindDuplicateId() const;
};

}  // namespace collecting
