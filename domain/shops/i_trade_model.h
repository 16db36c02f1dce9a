#pragma once

#include <cstdint>
#include <string>

#include "domain/app/currency.h"
#include "engine/event.h"

namespace shops {

// The trade model's events, as the application shell and the feature folders listen to them. The shops'
// subsystem implements it.
class ITradeModel {
 public:
  using TradeEvent = engine::Event<std::string, std::int32_t, std::int32_t, app::CurrencyType>;

  virtual ~ITradeModel() = default;
  // (itemId, quantity, totalPrice, currencyType), raised by a purchase before the goods are placed.
  virtual TradeEvent& ItemBought() = 0;
  // (itemId, quantity, totalPrice, currencyType), raised by a sale before the cards leave the inventory.
  virtual TradeEvent& ItemSold() = 0;
};

}  // namespace shops
