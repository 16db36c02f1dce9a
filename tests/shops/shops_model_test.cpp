// The walk-in shops' levels: investment, the level check and its refresh moment, the cheat buttons and
// stored states read defensively.

#include "shops/shops_model.h"

#include <gtest/gtest.h>

#include "trade_fixture.h"

namespace shops {
namespace {

using app::CurrencyType;
using engine::LogLevel;
using testing::Lines;

using testing::At;

// With the refresh hour at 4 and the shops of `shops` (the packaged ones when empty).
class ShopsModelTest : public testing::TradeFixture {
 protected:
  // The refresh hour is edited in the settings text before the model exists, so the 04:00 expected
  // by the tests has to come from the settings. The model is registered under its own type and its
  // interface, and both resolve to the same object.
  ShopsModelTest()
      : TradeFixture([](std::string& text) {
          testing::Replace(text, R"("_slotsRefreshHourUTC": 3)", R"("_slotsRefreshHourUTC": 4)");
        }) {
    container.RegisterSingletonAs<ShopsModel, IShopsModel>();
  }
  // The model is built by the first call, so a test that needs special stored states must put them
  // in place before calling this.
  ShopsModel& Shops() {
    auto& model = *container.Resolve<ShopsModel>();
    // The listener is added only once. Without the flag each call would add another, and one level
    // change would be recorded several times.
    if (!listening_) {
      model.ShopUpgradeComplete() += [this](ShopID id) { raised.push_back(core::EnumToString(id)); };
      listening_ = true;
    }
    return model;
  }
  // Skips null entries, which one test puts into the list on purpose. A shop without a state
  // throws and fails the test.
  ShopState& Saved(ShopID id) {
    for (auto& state : State().ShopStates)
      if (state && state->ID == id) return *state;
    throw std::logic_error("no state");
  }

  Lines raised;

 private:
  bool listening_ = false;
};

TEST_F(ShopsModelTest, ANewGameHasEveryShopAtLevelZeroDueAtTheNextRefresh) {
  // Building the model is what fills in the missing shop states.
  Shops();
  ASSERT_EQ(State().ShopStates.size(), 3u);
  for (const auto& state : State().ShopStates) {
    EXPECT_EQ(state->Level, 0);
    EXPECT_EQ(state->InvestedTotal, 0);
    EXPECT_EQ(state->NextRefreshDateTime, At("2026-05-02T04:00:00Z"));
  }
  EXPECT_EQ(State().ShopStates[1]->ID, ShopID::Photo);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Garden), 0);
  EXPECT_EQ(container.Resolve<IShopsModel>().get(), &Shops());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(ShopsModelTest, TheLevelIsTheLastRequirementTheInvestmentMeets) {
  Shops();
  struct Case {
    std::int32_t invested, level;
  };
  // The values sit on both sides of the requirements 100 and 300: 99 stays at level 0, 100 gives
  // 1, 299 still 1 and 300 gives 2. Anything above the last requirement stays at 2.
  for (const Case& c : {Case{0, 0}, Case{99, 0}, Case{100, 1}, Case{299, 1}, Case{300, 2}, Case{5000, 2}}) {
    // The level is reset by hand because the check never lowers it; otherwise a case would start
    // from the result of the one before.
    Saved(ShopID::Main).Level = 0;
    Saved(ShopID::Main).InvestedTotal = c.invested;
    raised.clear();
    Shops().UpdateShopLevelIfRequired(ShopID::Main);
    EXPECT_EQ(Shops().GetShopLevel(ShopID::Main), c.level) << c.invested;
    // A jump from level 0 straight to 2 is still announced once, not once per level.
    EXPECT_EQ(raised, c.level > 0 ? Lines{"Main"} : Lines{}) << c.invested;
  }
  // A level is never taken back by the check.
  Saved(ShopID::Main).InvestedTotal = 0;
  // The last case left the shop at level 2, and the check keeps it there although the investment
  // is now 0.
  Shops().UpdateShopLevelIfRequired(ShopID::Main);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Main), 2);
}

TEST_F(ShopsModelTest, AnInvestmentRaisesTheLevelAtTheNextCheckAnnouncingItOnce) {
  // Soft currency counts at one hundredth, so 25000 books 250. That meets the requirement of 100
  // but not 300.
  Shops().InvestCurrency(ShopID::Main, 25000, CurrencyType::Soft);
  EXPECT_EQ(Saved(ShopID::Main).InvestedTotal, 250);
  // Investing only books the amount; the level waits for the check.
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Main), 0);
  Shops().UpdateShopLevelIfRequired(ShopID::Main);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Main), 1);
  // Hard currency counts in full: 250 + 50 = 300, exactly the requirement of level 2.
  Shops().InvestCurrency(ShopID::Main, 50, CurrencyType::Hard);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Main), 1);
  Shops().UpdateShopLevelIfRequired(ShopID::Main);
  // The second check finds nothing new and must not announce again.
  Shops().UpdateShopLevelIfRequired(ShopID::Main);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Main), 2);
  EXPECT_EQ(raised, (Lines{"Main", "Main"}));
  // Another shop's rise is announced with its own id.
  Shops().InvestCurrency(ShopID::Photo, 80, CurrencyType::Hard);
  raised.clear();
  Shops().UpdateShopLevelIfRequired(ShopID::Photo);
  EXPECT_EQ(raised, (Lines{"Photo"}));
}

TEST_F(ShopsModelTest, InvestmentsRoundDownInSinglePrecisionAndRefuseWhatTheyCannotBook) {
  Shops();
  struct Case {
    std::int32_t amount;
    CurrencyType currency;
    std::int32_t invested;
  };
  // 0.01f * 100 is 1 in float (0 in double); 0.01f * 250 = 2.5 -> 2.
  for (const Case& c : {Case{250, CurrencyType::Soft, 2}, Case{99, CurrencyType::Soft, 0}, Case{100, CurrencyType::Soft, 1},
                        Case{7, CurrencyType::Hard, 7}}) {
    // Investments add up, so the total is cleared to see what one amount books.
    Saved(ShopID::Garden).InvestedTotal = 0;
    Shops().InvestCurrency(ShopID::Garden, c.amount, c.currency);
    EXPECT_EQ(Saved(ShopID::Garden).InvestedTotal, c.invested) << c.amount;
  }
  log.Clear();
  // The 5 is there to show that none of the three refused calls below changes the total.
  Saved(ShopID::Garden).InvestedTotal = 5;
  Shops().InvestCurrency(ShopID::Garden, 0, CurrencyType::Hard);
  // A value outside the enumeration has no rate and is printed as its number.
  Shops().InvestCurrency(ShopID::Garden, 10, static_cast<CurrencyType>(7));
  Shops().InvestCurrency(ShopID::SeasonConsumable, 10, CurrencyType::Hard);
  EXPECT_EQ(Saved(ShopID::Garden).InvestedTotal, 5);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Can't invest 0 or less currency of type Hard", "Can't find investment rate info for currency of type 7",
                   "Can't find saved state for shop with ID=SeasonConsumable"}));
  log.Clear();
  // 2147483000 + 1000 would pass the 32-bit maximum by 353, so the total stops at 2147483647 and
  // an error is logged instead of wrapping to a negative value.
  Saved(ShopID::Garden).InvestedTotal = 2147483000;
  Shops().InvestCurrency(ShopID::Garden, 1000, CurrencyType::Hard);
  EXPECT_EQ(Saved(ShopID::Garden).InvestedTotal, 2147483647);
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Investment of shop Garden is at its limit"}));
}

TEST_F(ShopsModelTest, TheNextRefreshIsTheRefreshHourOfTheFollowingDay) {
  Shops();
  // Late evening, shortly after midnight and exactly the refresh hour all lead to the next day. At
  // 00:10 the refresh at 04:00 of the same day is not chosen.
  for (const char* now : {"2026-05-01T23:30:00Z", "2026-05-01T00:10:00Z", "2026-05-01T04:00:00Z"}) {
    clock->now = At(now);
    Shops().UpdateShopLevelIfRequired(ShopID::Photo);
    EXPECT_EQ(Saved(ShopID::Photo).NextRefreshDateTime, At("2026-05-02T04:00:00Z")) << now;
  }
}

TEST_F(ShopsModelTest, TheCheatButtonsStepWithinTheTableAndLeaveTheInvestment) {
  Shops();
  // An investment of 3 that the buttons must leave alone, since they change only the level.
  Saved(ShopID::Photo).InvestedTotal = 3;
  for (int i = 0; i < 3; ++i) Shops().ForceIncreaseShopLevel(ShopID::Photo);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Photo), 1);
  for (int i = 0; i < 3; ++i) Shops().ForceDecreaseShopLevel(ShopID::Photo);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Photo), 0);
  // Six presses change the level twice, once up and once down. Presses at either end of the table
  // announce nothing.
  EXPECT_EQ(raised, (Lines{"Photo", "Photo"}));
  EXPECT_EQ(Saved(ShopID::Photo).InvestedTotal, 3);
  log.Clear();
  Shops().ForceIncreaseShopLevel(ShopID::SeasonConsumable);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::SeasonConsumable), 0);
  EXPECT_EQ(log.Messages(LogLevel::Error), (Lines{"Can't find saved state for shop with ID=SeasonConsumable"}));
}

TEST_F(ShopsModelTest, StoredStatesAreReadDefensivelyAndAReplacingStateGainsItsShopsSilently) {
  auto odd = std::make_shared<ShopState>();
  odd->ID = static_cast<ShopID>(9);
  auto negative = std::make_shared<ShopState>();
  negative->ID = ShopID::Main;
  negative->Level = -3;
  negative->InvestedTotal = -40;
  // Set before the first Shops() call, because the model checks the stored states while it is
  // being built.
  State().ShopStates = {nullptr, odd, negative};
  Shops();
  // The null entry is passed over without a warning, while the negative level and the negative
  // investment each get their own.
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (Lines{"[ShopsModel] A stored state names no shop: 9", "[ShopsModel] Stored level -3 of shop Main read as 0",
                   "[ShopsModel] Stored investment -40 of shop Main read as 0"}));
  // Three stored entries plus the two shops that had none; the null entry and the unknown id are
  // kept in the list.
  EXPECT_EQ(State().ShopStates.size(), 5u);
  EXPECT_EQ(odd->Level, 0);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Main), 0);

  // A state from the server without shops, and one with a higher investment: no announcement.
  State().ShopStates.clear();
  auto invested = std::make_shared<ShopState>();
  invested->ID = ShopID::Garden;
  invested->InvestedTotal = 60;
  State().ShopStates.push_back(invested);
  // The model answers by adding the missing shops and checking levels again, which lifts Garden to
  // level 1 for its investment of 60.
  save->StateReplaced().Raise();
  EXPECT_EQ(State().ShopStates.size(), 3u);
  EXPECT_EQ(Shops().GetShopLevel(ShopID::Garden), 1);
  // The listener was attached by the earlier Shops() calls, so an empty record means that the rise
  // of Garden was not announced.
  EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace shops
