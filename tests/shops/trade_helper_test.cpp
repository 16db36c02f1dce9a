// The price rules in single precision, pinned to the values the shipped design data gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trade_fixture.h"

namespace shops {
namespace {

using app::CurrencyType;
using engine::LogLevel;
using testing::Lines;

// Pins the helper's arithmetic and item checks to numbers: discounts, affordable quantities,
// hard-shop and sell prices, stars and league reservations. The tests change the definitions held
// in the container, or the helper's own ShopsDB, and ask the same helper again, so results must
// follow the current data and not a value remembered from earlier. Failed lookups are checked
// twice over, by the fallback value returned and by the exact list of logged errors.
class TradeHelperTest : public testing::TradeFixture {
 protected:
  app::UpgradeDB& Upgrades() { return *container.Resolve<app::UpgradeDB>(); }
  // The shipped showcase's first level, at `percent`.
  void Discount(std::int32_t percent) {
    // Edits the shared definition in place, so the percentage stays until the next call within the
    // same test.
    Upgrades().DiscountUpgrades[0].DiscountLevelDefinitions[0].DiscountPercent = percent;
  }
};

TEST_F(TradeHelperTest, TheDiscountedPriceIsTheExactCeilingForEveryPriceAndPercent) {
  // The discount model exists before the percentage is first changed, so a value cached at its
  // construction would show up as wrong prices below.
  container.Resolve<DiscountModel>();
  struct Pin {
    std::int32_t price, percent, expected;
  };
  // 37 at 10 percent is 33.3 and rounds up to 34. 20 at 5 and at 10 percent are exactly 19 and 18,
  // which a tiny floating-point excess must not push up by one.
  for (const Pin& pin : {Pin{37, 0, 37}, Pin{37, 10, 34}, Pin{20, 5, 19}, Pin{20, 10, 18}}) {
    Discount(pin.percent);
    EXPECT_EQ(Helper().GetDiscountedBuyPrice("showcase_main", pin.price), pin.expected) << pin.price << " at " << pin.percent;
  }
  int mismatches = 0;
  for (std::int32_t percent = 0; percent <= 99; ++percent) {
    Discount(percent);
    for (std::int32_t price = 0; price <= 5000; ++price) {
      // Integer ceiling as the reference: for 37 at 10 percent, 90 * 37 + 99 = 3429, and dividing
      // by 100 gives 34. The largest value, 500099, is far inside the int range.
      const std::int32_t exact = ((100 - percent) * price + 99) / 100;
      // The counter moves only on a mismatch, so the first four are reported one by one while the
      // total still counts the rest.
      if (Helper().GetDiscountedBuyPrice("showcase_main", price) != exact && ++mismatches < 5)
        ADD_FAILURE() << price << " at " << percent;
    }
  }
  EXPECT_EQ(mismatches, 0);
  Discount(10);
  // The overload taking an item ID starts from the ware's own price: 20 less 10 percent is 18.
  EXPECT_EQ(Helper().GetDiscountedBuyPrice("showcase_main", std::string("fam_lampwick_1")), 18);
  log.Clear();
  EXPECT_EQ(Helper().GetDiscountedBuyPrice("showcase_main", std::string("bonus_gems")), 0);
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Ware with ID=bonus_gems is not tradable!"}));
}

TEST_F(TradeHelperTest, TheAffordableQuantityIsWhatTheWalletPaysForWithinTheStock) {
  struct Case {
    std::int32_t balance, stock, unit, expected;
  };
  // 99 / 10 gives 9 unless the stock of 5 is smaller. A unit price of zero or below makes the full
  // stock affordable without a division, and a negative stock counts as none. The large case must
  // come through without overflow or rounding.
  for (const Case& c : {Case{99, 20, 10, 9}, Case{99, 5, 10, 5}, Case{0, 20, 10, 0}, Case{50, 7, 0, 7}, Case{50, -3, 10, 0},
                        Case{2147483647, 2000000000, 1, 2000000000}, Case{99, 20, -4, 20}}) {
    Give(c.balance, 0);
    EXPECT_EQ(Helper().GetAffordableQuantity(c.stock, c.unit, CurrencyType::Soft), c.expected)
        << c.balance << " / " << c.unit << " of " << c.stock;
  }
}

TEST_F(TradeHelperTest, ShippedWaresHaveTheirHardShopAndSellPrices) {
  struct Case {
    const char* id;
    std::int32_t hard, sell;
  };
  // The hard price is rounded up: frame_oak costs 40 soft, so 0.01 * 40 * 1.2 = 0.48 becomes 1.
  // CameraLevel2 is priced at 15 hard and still gets the 1.2 markup, giving 18. Selling
  // fam_lampwick_1 pays half its price times the one-star factor, 0.5 * 20 * 1.0 = 10.
  for (const Case& c : {Case{"frame_oak", 1, 20}, Case{"frame_silver", 6, 0}, Case{"CameraLevel2", 18, 0},
                        Case{"fam_lampwick_1", 1, 10}, Case{"fam_lampwick_2", 1, 30}, Case{"fam_lampwick_4", 1, 120},
                        Case{"plant_cobblebloom_1", 1, 4}, Case{"fam_puddlejump_2", 1, 23}}) {
    EXPECT_EQ(Helper().GetHardShopPrice(c.id), c.hard) << c.id;
    EXPECT_EQ(Helper().GetSellPrice(c.id), c.sell) << c.id;
  }
  log.Clear();
  // An unknown item fails in the harmless direction both ways: too dear to buy, and worth nothing
  // when sold.
  EXPECT_EQ(Helper().GetHardShopPrice("nope"), TradeHelper::kUnreachablePrice);
  EXPECT_EQ(Helper().GetSellPrice("nope"), 0);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Can't find item with ID=nope", "Can't find ware with ID=nope in items database!",
                   "Can't find item with ID=nope", "Can't find ware with ID=nope in items database!"}));
  log.Clear();
  Helper().GetSellPrice("frame_silver");
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Trying to get sell price of not sellable item with ID=frame_silver"}));
}

TEST_F(TradeHelperTest, TheItemChecksTellCardsStarsAndSellability) {
  EXPECT_TRUE(Helper().CheckIfIsCollectable("fam_lampwick_2"));
  EXPECT_TRUE(Helper().CheckIfIsCollectable("plant_dewclover_1"));
  EXPECT_FALSE(Helper().CheckIfIsCollectable("frame_oak"));
  EXPECT_EQ(Helper().GetStars("fam_lampwick_4"), 4);
  EXPECT_EQ(Helper().GetStars("plant_cobblebloom_1"), 1);
  // Zero stars is the answer for an item that is not a card, not an error.
  EXPECT_EQ(Helper().GetStars("frame_oak"), 0);
  EXPECT_TRUE(Helper().CheckIfIsSellable("vase_blue"));
  EXPECT_FALSE(Helper().CheckIfIsSellable("frame_silver"));
  log.Clear();
  // A known item that cannot be sold is a plain no; only an unknown ID, as below, is logged.
  EXPECT_FALSE(Helper().CheckIfIsSellable("bonus_coins"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(Helper().CheckIfIsCollectable("nope"));
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Can't find item with ID=nope", "Can't find ware with ID=nope in items database!"}));
  EXPECT_NE(Helper().GetItemPrefab("frame_birch"), nullptr);
}

TEST_F(TradeHelperTest, LeagueRewardsAreReservedByTheDesignListOrByAKnownLeague) {
  EXPECT_FALSE(Helper().IsLeagueReserved("vase_blue"));
  // The league is added after the helper was first asked, so reservations have to be looked up at
  // each call.
  seasons->leagues.push_back({app::League{}, {app::Entity{"vase_blue", {}}}});
  EXPECT_TRUE(Helper().IsLeagueReserved("vase_blue"));
  EXPECT_FALSE(Helper().IsLeagueReserved("frame_oak"));
  auto listed = app::DefinitionAsset::FromJson<ShopsDB>(R"({"_shopUpgrades": [], "_leagueReservedItems": ["frame_oak"]})",
                                                        "ShopsDB");
  ASSERT_NE(listed, nullptr);
  Helper().ShopsDB = listed;
  EXPECT_TRUE(Helper().IsLeagueReserved("frame_oak"));
}

// Without exchange rates every ware is out of reach in the hard-currency shop.
class NoExchangeRatesTest : public testing::TradeFixture {
 protected:
  NoExchangeRatesTest()
      : TradeFixture([](std::string& text) {
          // The trailing comma goes with the entry, which keeps the remaining JSON list well
          // formed.
          testing::Replace(text, R"({"_currencyType": 0, "_rateToHard": 0.01},)", "");
        }) {}
};

TEST_F(NoExchangeRatesTest, AWareWhoseCurrencyHasNoRateIsOutOfReach) {
  log.Clear();
  EXPECT_EQ(Helper().GetHardShopPrice("frame_oak"), TradeHelper::kUnreachablePrice);
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Can't find exhange rate data for Soft"}));
  // A ware already priced in hard currency needs no Soft rate, so its price is unaffected.
  EXPECT_EQ(Helper().GetHardShopPrice("frame_silver"), 6);
  // 100 hard would be plenty for the usual price of 1, so the refusal comes from the missing rate
  // and not from a poor wallet.
  Give(0, 100);
  EXPECT_FALSE(Trade().TryBuy("frame_oak", 1, true, true, 0));
}

}  // namespace
}  // namespace shops
