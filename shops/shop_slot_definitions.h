#pragma once

#include <cstdint>
#include <string>

#include "core/enum_info.h"
#include "domain/app/currency.h"
#include "domain/app/record_info.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/progress/season_consumable_state.h"
#include "domain/shops/shop_states.h"

namespace shops {

#define GLIMMER_SHOP_SLOT_TYPE(X) X(Infinite, 0) X(Tool, 1) X(Decor, 2) X(SeasonConsumable, 3)
GLIMMER_ENUM(ShopSlotType, GLIMMER_SHOP_SLOT_TYPE)

// The booth component of a walk-in shop's scene; the walk-in shops define it.
class ShopSlot;

class InfiniteShopSlotDefinition;
class ToolShopSlotDefinition;
class DecorShopSlotDefinition;
class SeasonShopSlotDefinition;

// Puts a slot's ware model into its booth when the player enters the shop.
class ISetupVisitor {
 public:
  virtual ~ISetupVisitor() = default;
  virtual void Setup(ShopSlot* slot, const InfiniteShopSlotDefinition& slotData) = 0;
  virtual void Setup(ShopSlot* slot, const DecorShopSlotDefinition& slotData) = 0;
  virtual void Setup(ShopSlot* slot, const ToolShopSlotDefinition& slotData) = 0;
  virtual void Setup(ShopSlot* slot, const SeasonShopSlotDefinition& slotData) = 0;
};

// Opens the purchase of a tapped slot.
class IOpenVisitor {
 public:
  virtual ~IOpenVisitor() = default;
  virtual void Open(const InfiniteShopSlotDefinition& slotData) = 0;
  virtual void Open(const DecorShopSlotDefinition& slotData) = 0;
  virtual void Open(const ToolShopSlotDefinition& slotData) = 0;
  virtual void Open(const SeasonShopSlotDefinition& slotData) = 0;
};

// Chooses a refreshed slot's new ware. Only Decor and Tool slots change their ware.
class IGetWareVisitor {
 public:
  virtual ~IGetWareVisitor() = default;
  virtual std::string GetWareId(const DecorShopSlotDefinition& slotData) = 0;
  virtual std::string GetWareId(const ToolShopSlotDefinition& slotData) = 0;
};

class IShopSlotDefinition {
 public:
  virtual ~IShopSlotDefinition() = default;
  virtual std::int32_t SlotID() const = 0;
  virtual void SlotID(std::int32_t value) = 0;
  virtual ShopID GetShopID() const = 0;
  virtual void SetShopID(ShopID value) = 0;
  virtual std::int32_t MinimalShopLevel() const = 0;
  virtual void MinimalShopLevel(std::int32_t value) = 0;
  virtual ShopSlotType SlotType() const = 0;
};

// One booth of a walk-in shop, as design data. The id is unique across all shops: the saved slot states and
// the scene's booths are keyed by it alone. The slot is open from MinimalShopLevel of its shop on. Each kind
// answers the three visitors with the overload of its own class.
class BaseShopSlotDefinition : public IShopSlotDefinition {
 public:
  std::int32_t SlotID() const override { return _slotID; }
  void SlotID(std::int32_t value) override { _slotID = value; }
  ShopID GetShopID() const override { return _shopID; }
  void SetShopID(ShopID value) override { _shopID = value; }
  std::int32_t MinimalShopLevel() const override { return _minimalShopLevel; }
  void MinimalShopLevel(std::int32_t value) override { _minimalShopLevel = value; }
  ShopSlotType SlotType() const override { return ShopSlotType::Infinite; }

  virtual void AcceptSetup(ShopSlot*, ISetupVisitor&) const {}
  virtual void AcceptOpen(IOpenVisitor&) const {}
  virtual std::string AcceptGetWare(IGetWareVisitor&) const { return {}; }

 private:
  std::int32_t _slotID = 0;
  ShopID _shopID{};
  std::int32_t _minimalShopLevel = 0;

 public:
  GLIMMER_RECORD(BaseShopSlotDefinition, "Zerv.Tavik.Data.Definition.BaseShopSlotDefinition", DataContract,
                 GLIMMER_FIELD(_slotID), GLIMMER_FIELD(_shopID), GLIMMER_FIELD(_minimalShopLevel))
};

// Sells one item, StackQuantity units at each opening, for ever.
class InfiniteShopSlotDefinition final : public BaseShopSlotDefinition {
 public:
  const std::string& ItemID() const { return _itemID; }
  void ItemID(std::string value) { _itemID = std::move(value); }
  std::int32_t StackQuantity() const { return _stackQuantity; }
  void StackQuantity(std::int32_t value) { _stackQuantity = value; }
  ShopSlotType SlotType() const override { return ShopSlotType::Infinite; }

  void AcceptSetup(ShopSlot* slot, ISetupVisitor& visitor) const override { visitor.Setup(slot, *this); }
  void AcceptOpen(IOpenVisitor& visitor) const override { visitor.Open(*this); }

 private:
  std::string _itemID;
  std::int32_t _stackQuantity = 0;

 public:
  GLIMMER_DERIVED_RECORD(InfiniteShopSlotDefinition, BaseShopSlotDefinition,
                         "Zerv.Tavik.Data.Definition.InfiniteShopSlotDefinition", DataContract, GLIMMER_FIELD(_itemID),
                         GLIMMER_FIELD(_stackQuantity))
};

// Sells the next level of a tool.
class ToolShopSlotDefinition final : public BaseShopSlotDefinition {
 public:
  collecting::ToolType ToolType() const { return _toolType; }
  void ToolType(collecting::ToolType value) { _toolType = value; }
  ShopSlotType SlotType() const override { return ShopSlotType::Tool; }

  void AcceptSetup(ShopSlot* slot, ISetupVisitor& visitor) const override { visitor.Setup(slot, *this); }
  void AcceptOpen(IOpenVisitor& visitor) const override { visitor.Open(*this); }
  std::string AcceptGetWare(IGetWareVisitor& visitor) const override { return visitor.GetWareId(*this); }

 private:
  collecting::ToolType _toolType{};

 public:
  GLIMMER_DERIVED_RECORD(ToolShopSlotDefinition, BaseShopSlotDefinition,
                         "Zerv.Tavik.Data.Definition.ToolShopSlotDefinition", DataContract, GLIMMER_FIELD(_toolType))
};

// Shows a decoration of one kind and currency, picked anew at each refresh.
class DecorShopSlotDefinition final : public BaseShopSlotDefinition {
 public:
  shops::DecorType DecorType() const { return _decorType; }
  void DecorType(shops::DecorType value) { _decorType = value; }
  app::CurrencyType CurrencyType() const { return _currencyType; }
  void CurrencyType(app::CurrencyType value) { _currencyType = value; }
  ShopSlotType SlotType() const override { return ShopSlotType::Decor; }

  void AcceptSetup(ShopSlot* slot, ISetupVisitor& visitor) const override { visitor.Setup(slot, *this); }
  void AcceptOpen(IOpenVisitor& visitor) const override { visitor.Open(*this); }
  std::string AcceptGetWare(IGetWareVisitor& visitor) const override { return visitor.GetWareId(*this); }

 private:
  shops::DecorType _decorType{};
  app::CurrencyType _currencyType{};

 public:
  GLIMMER_DERIVED_RECORD(DecorShopSlotDefinition, BaseShopSlotDefinition,
                         "Zerv.Tavik.Data.Definition.DecorShopSlotDefinition", DataContract,
                         GLIMMER_FIELD(_decorType), GLIMMER_FIELD(_currencyType))
};

// Sells one season consumable, named by its type. Its currency is design data that nothing reads.
class SeasonShopSlotDefinition final : public BaseShopSlotDefinition {
 public:
  progress::SeasonConsumableType ConsumableType() const { return _consumableType; }
  void ConsumableType(progress::SeasonConsumableType value) { _consumableType = value; }
  ShopSlotType SlotType() const override { return ShopSlotType::SeasonConsumable; }

  void AcceptSetup(ShopSlot* slot, ISetupVisitor& visitor) const override { visitor.Setup(slot, *this); }
  void AcceptOpen(IOpenVisitor& visitor) const override { visitor.Open(*this); }

 private:
  app::CurrencyType _currencyType{};
  progress::SeasonConsumableType _consumableType{};

 public:
  GLIMMER_DERIVED_RECORD(SeasonShopSlotDefinition, BaseShopSlotDefinition,
                         "Zerv.Tavik.Data.Definition.SeasonShopSlotDefinition", DataContract,
                         GLIMMER_FIELD(_currencyType), GLIMMER_FIELD(_consumableType))
};

}  // namespace shops

// The slot classes a stored "$type" may name.
template <>
struct app::PolymorphicSubclasses<shops::BaseShopSlotDefinition> {
  using type = app::TypeList<shops::InfiniteShopSlotDefinition, shops::ToolShopSlotDefinition,
                             shops::DecorShopSlotDefinition, shops::SeasonShopSlotDefinition>;
};
