#pragma once

#include "domain/shops/i_trade_model.h"

namespace shops::testing {

// The trade model's events alone, raised by the test.
struct FakeTradeEvents final : ITradeModel {
  TradeEvent bought, sold;
  TradeEvent& ItemBought() override { return bought; }
  TradeEvent& ItemSold() override { return sold; }
};

}  // namespace shops::testing
