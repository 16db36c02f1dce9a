/*
 * Lets code that holds only an ItemComponent pointer duplicate it, as each class builds the clone
 * of its own type. Most clones go through the copy constructor and so pick up a newly added field
 * by themselves.
 */
#include "app/items/item_component.h"

namespace app {

std::shared_ptr<ItemComponent> Inventoriable::CloneComponent() const {
  // InventoryName stays empty in the clone. A field added to this class reaches clones only when
  // it is assigned here.
  auto clone = std::make_shared<Inventoriable>();
  clone->TextureName = TextureName;
  return clone;
}

std::shared_ptr<ItemComponent> Tradable::CloneComponent() const { return std::make_shared<Tradable>(*this); }

std::shared_ptr<ItemComponent> DecorComponent::CloneComponent() const {
  return std::make_shared<DecorComponent>(*this);
}

std::shared_ptr<ItemComponent> FamiliarComponent::CloneComponent() const {
  return std::make_shared<FamiliarComponent>(*this);
}

std::shared_ptr<ItemComponent> PlantComponent::CloneComponent() const {
  return std::make_shared<PlantComponent>(*this);
}

std::shared_ptr<ItemComponent> BonusComponent::CloneComponent() const {
  // BonusName is left empty; as with Inventoriable, the fields are copied by hand.
  auto clone = std::make_shared<BonusComponent>();
  clone->TextureName = TextureName;
  clone->BonusType = BonusType;
  return clone;
}

std::shared_ptr<ItemComponent> CollectableGroupComponent::CloneComponent() const {
  return std::make_shared<CollectableGroupComponent>(*this);
}

}  // namespace app
