#pragma once

namespace shops {

// The 2D shop window as the inventory opens it. The shop window's mediator implements it and is registered
// under it.
class IShop2DMediator {
 public:
  virtual ~IShop2DMediator() = default;
  // The shop in sell-only mode, listing the inventory.
  virtual void ShowSellOnly() = 0;
};

}  // namespace shops
