#pragma once

#include <cstdint>
#include <string>

#include "domain/app/currency.h"
#include "domain/shops/shop_states.h"

namespace shops {

// One offered ware as every shop list and the quantity dialog see it. The list that offers it owns it; the
// dialog raises Quantity when a bank purchase makes more units affordable.
struct ShopWare {
  std::string ID;
  // The stock offered, or the units that can be bought or sold now: the dialog's slider runs from 1 to it.
  std::int32_t Quantity = 0;
  // One unit's price.
  std::int32_t Price = 0;
  app::CurrencyType CurrencyType = app::CurrencyType::Soft;
  // The decoration kind of a hard-shop ware; Frame elsewhere.
  shops::DecorType DecorType = shops::DecorType::Frame;
  // A familiar or plant card, drawn as a card.
  bool IsCollectable = false;
  std::int32_t Stars = 0;
  std::string TextureName;
};

}  // namespace shops
