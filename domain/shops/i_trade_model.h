#pragma once

#include <cstdint>
#include <string>

#include "domain/app/currency.h"
#include "engine/event.h"

namespace shops {

// The trade model's purchase event, as the application shell listens to it. The shops' subsystem implements
// it.
class ITradeModel {
 public:
  virtual ~ITradeModel() = default;
  // (itemId, quantity, totalPrice, currencyType), raised after a completed purchase of a ware.
  virtual engine::Event<std::string, std::int32_t, std::int32_t, app::CurrencyType>& ItemBought() = 0;
};

}  // namespace shops
