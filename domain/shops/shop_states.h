/*
 * Describes what is saved about the shops: showcases with their discounts and stock, whole shops
 * with level and investment, and single slots. The slot types build on a common base that carries
 * the slot number, and the derived ones add their own refresh time and sold-out flag where they
 * have one. The types hold plain data and no logic; each names its stored fields in its record
 * macro, and a member left out of that list is not part of the record.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/date_time.h"
#include "core/enum_info.h"
#include "core/nullable_string.h"
#include "core/ordered_map.h"
#include "domain/app/record_info.h"

namespace shops {

#define GLIMMER_SHOP_ID(X) X(Main, 0) X(Photo, 1) X(Garden, 2) X(SeasonConsumable, 3)
// Main is 0, so a value-initialised ShopID means Main and not "no shop".
GLIMMER_ENUM(ShopID, GLIMMER_SHOP_ID)

// Kinds of decoration and ware; the attic slot maps are keyed by them.
#define GLIMMER_DECOR_TYPE(X) X(Frame, 0) X(Vase, 1) X(Chargable, 2) X(SeasonConsumable, 3) X(None, 4)
GLIMMER_ENUM(DecorType, GLIMMER_DECOR_TYPE)

// Discount level of one showcase.
struct DiscountState {
  core::NullableString ID;
  std::int32_t Level = 0;
  // A 32-bit running total, like InvestedTotal below; whoever adds to it must keep it in range.
  std::int32_t CurrencySoftSpentTotal = 0;

  GLIMMER_RECORD(DiscountState, "Zerv.Tavik.Data.State.DiscountState", DataContract, GLIMMER_FIELD(ID),
                 GLIMMER_FIELD(Level), GLIMMER_FIELD(CurrencySoftSpentTotal))
};

// Stock of one showcase: ware id to units.
struct ShowcaseState {
  core::NullableString ID;
  core::OrderedMap<std::string, std::int32_t> Wares;

  GLIMMER_RECORD(ShowcaseState, "Zerv.Tavik.Data.State.ShowcaseState", DataContract, GLIMMER_FIELD(ID),
                 GLIMMER_FIELD(Wares))
};

// Level, investment and next refresh of one city shop.
struct ShopState {
  // Starts as Main in a new record, so the real shop has to be set before the record is told apart
  // by its ID.
  ShopID ID{};
  std::int32_t Level = 0;
  std::int32_t InvestedTotal = 0;
  core::DateTime NextRefreshDateTime;

  GLIMMER_RECORD(ShopState, "Zerv.Tavik.Data.State.ShopState", DataContract, GLIMMER_FIELD(ID), GLIMMER_FIELD(Level),
                 GLIMMER_FIELD(InvestedTotal), GLIMMER_FIELD(NextRefreshDateTime))
};

// Abstract: only its subclasses are built.
struct BaseShopSlotState {
  std::int32_t SlotID = 0;

 protected:
  // Protected, so a bare base can't be created or copied from outside, which would slice off a
  // derived slot's fields. Derived slots can still be copied and assigned.
  BaseShopSlotState() = default;
  BaseShopSlotState(const BaseShopSlotState&) = default;
  BaseShopSlotState& operator=(const BaseShopSlotState&) = default;

 public:
  GLIMMER_RECORD(BaseShopSlotState, "Zerv.Tavik.Data.State.BaseShopSlotState", DataContract, GLIMMER_FIELD(SlotID))
};

// Has no ware id, unlike the decor slot: the slot number inherited from the base is its only
// identifier.
struct ToolShopSlotState : BaseShopSlotState {
  core::DateTime RefreshTimestamp;
  bool SoldOut = false;

  GLIMMER_DERIVED_RECORD(ToolShopSlotState, BaseShopSlotState, "Zerv.Tavik.Data.State.ToolShopSlotState",
                         DataContract, GLIMMER_FIELD(RefreshTimestamp), GLIMMER_FIELD(SoldOut))
};

struct DecorShopSlotState : BaseShopSlotState {
  core::DateTime RefreshTimestamp;
  bool SoldOut = false;
  // Null in a new slot, which tells "no ware chosen yet" from a real id.
  core::NullableString WareID;

  GLIMMER_DERIVED_RECORD(DecorShopSlotState, BaseShopSlotState, "Zerv.Tavik.Data.State.DecorShopSlotState",
                         DataContract, GLIMMER_FIELD(RefreshTimestamp), GLIMMER_FIELD(SoldOut), GLIMMER_FIELD(WareID))
};

// Declared for completeness; nothing creates it.
struct InfiniteShopSlotState : BaseShopSlotState {
  GLIMMER_DERIVED_RECORD(InfiniteShopSlotState, BaseShopSlotState, "Zerv.Tavik.Data.State.InfiniteShopSlotState",
                         DataContract)
};

}  // namespace shops
