#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "domain/app/currency.h"
#include "domain/app/record_info.h"
#include "domain/shops/shop_states.h"
#include "domain/ui/ui_types.h"

namespace app {

// A typed part of an item. Stored with its class name ("$type") as the first member, so the catalogue can
// hold any of the classes below; every member may be left out and then keeps its default.
class ItemComponent {
 public:
  virtual ~ItemComponent() = 0;
  // A new component of the same class carrying the copied fields.
  virtual std::shared_ptr<ItemComponent> CloneComponent() const = 0;

  GLIMMER_RECORD(ItemComponent, "Zerv.Tavik.Items.ItemComponent", Plain)
};

inline ItemComponent::~ItemComponent() = default;

// Shown in inventory-like lists; `TextureName` names its icon in the sprite atlases.
class Inventoriable final : public ItemComponent {
 public:
  std::string TextureName;
  std::string InventoryName;

  // Copies TextureName only.
  std::shared_ptr<ItemComponent> CloneComponent() const override;

  GLIMMER_DERIVED_RECORD(Inventoriable, ItemComponent, "Zerv.Tavik.Items.Inventoriable", Plain,
                         GLIMMER_FIELD(TextureName), GLIMMER_FIELD(InventoryName))
};

// A base price in one currency.
class Tradable final : public ItemComponent {
 public:
  std::int32_t Price = 0;
  app::CurrencyType CurrencyType{};
  // A decoration with this flag is offered in the hard-currency shop.
  bool IsDonatable = false;
  bool IsSellable = false;

  std::shared_ptr<ItemComponent> CloneComponent() const override;

  GLIMMER_DERIVED_RECORD(Tradable, ItemComponent, "Zerv.Tavik.Items.Tradable", Plain, GLIMMER_FIELD(Price),
                         GLIMMER_FIELD(CurrencyType), GLIMMER_FIELD(IsDonatable), GLIMMER_FIELD(IsSellable))
};

// An attic decoration of a kind.
class DecorComponent final : public ItemComponent {
 public:
  shops::DecorType DecorType{};

  // Frames and vases are bought with a delivery time.
  bool IsDeliverable() const { return DecorType == shops::DecorType::Frame || DecorType == shops::DecorType::Vase; }
  std::shared_ptr<ItemComponent> CloneComponent() const override;

  GLIMMER_DERIVED_RECORD(DecorComponent, ItemComponent, "Zerv.Tavik.Items.DecorComponent", Plain,
                         GLIMMER_FIELD(DecorType))
};

class FamiliarComponent final : public ItemComponent {
 public:
  std::int32_t Star = 0;

  std::shared_ptr<ItemComponent> CloneComponent() const override;

  GLIMMER_DERIVED_RECORD(FamiliarComponent, ItemComponent, "Zerv.Tavik.Items.FamiliarComponent", Plain,
                         GLIMMER_FIELD(Star))
};

class PlantComponent final : public ItemComponent {
 public:
  std::int32_t Star = 0;

  std::shared_ptr<ItemComponent> CloneComponent() const override;

  GLIMMER_DERIVED_RECORD(PlantComponent, ItemComponent, "Zerv.Tavik.Items.PlantComponent", Plain,
                         GLIMMER_FIELD(Star))
};

// A bonus of offer and reward lists: its icon and the localisation key of its name.
class BonusComponent final : public ItemComponent {
 public:
  std::string TextureName;
  std::string BonusName;
  ui::BonusType BonusType{};

  // Copies TextureName and BonusType.
  std::shared_ptr<ItemComponent> CloneComponent() const override;

  GLIMMER_DERIVED_RECORD(BonusComponent, ItemComponent, "Zerv.Tavik.Items.BonusComponent", Plain,
                         GLIMMER_FIELD(TextureName), GLIMMER_FIELD(BonusName), GLIMMER_FIELD(BonusType))
};

// Names a collectable group.
class CollectableGroupComponent final : public ItemComponent {
 public:
  std::string GroupId;

  std::shared_ptr<ItemComponent> CloneComponent() const override;

  GLIMMER_DERIVED_RECORD(CollectableGroupComponent, ItemComponent, "Zerv.Tavik.Items.CollectableGroupComponent",
                         Plain, GLIMMER_FIELD(GroupId))
};

}  // namespace app

// The component classes a stored "$type" may name.
template <>
struct app::PolymorphicSubclasses<app::ItemComponent> {
  using type = app::TypeList<app::Inventoriable, app::Tradable, app::DecorComponent, app::FamiliarComponent,
                             app::PlantComponent, app::BonusComponent, app::CollectableGroupComponent>;
};
