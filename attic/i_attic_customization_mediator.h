#pragma once

#include "domain/shops/shop_states.h"
#include "engine/event.h"

namespace attic {

// The attic's decoration screen as the analytics listen to it. Its mediator implements it and is registered
// under it.
class IAtticCustomizationMediator {
 public:
  virtual ~IAtticCustomizationMediator() = default;
  // A slot's decoration was confirmed with a storage item in it.
  virtual engine::Event<shops::DecorType>& OnStorageItemPlaced() = 0;
};

}  // namespace attic
