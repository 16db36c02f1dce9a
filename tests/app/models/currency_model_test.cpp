/*
 * Checks the wallet that gains, spends and queries two currencies kept in the game state. The
 * fixture resolves the model from a container with a fake save, and the tests set balances
 * directly in that save and read them back from it. Both wallet events write into one list of
 * lines, so a test can compare the order of notifications across the two events. Refused
 * operations are recognised by a log message, unchanged balances and an empty event list.
 */
#include "app/models/currency_model.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/fake_save_controller.h"
#include "core/di/container.h"
#include "engine/log.h"

namespace app {
namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

class CurrencyModelTest : public ::testing::Test {
 protected:
  // The save has to be registered before the wallet is resolved, since the container injects it
  // then. The handlers capture this, which is sound because the fixture owns the wallet.
  CurrencyModelTest() {
    container_.RegisterInstance<ISaveController>(save_);
    container_.RegisterSingleton<CurrencyModel>();
    wallet_ = container_.Resolve<CurrencyModel>();
    wallet_->MoneyUpdated += [this](CurrencyType type) { events_.push_back("updated " + core::EnumToString(type)); };
    wallet_->OnSpendCurrency += [this](CurrencyType type, std::int32_t amount) {
      events_.push_back("spent " + core::EnumToString(type) + " " + std::to_string(amount));
    };
  }
  // Writes the balances behind the wallet's back, so setting up a case raises no events.
  void Hold(std::int32_t soft, std::int32_t hard) {
    save_->state.CurrencyState.CurrencySoft = soft;
    save_->state.CurrencyState.CurrencyHard = hard;
  }
  std::int32_t Soft() const { return save_->state.CurrencyState.CurrencySoft; }
  std::int32_t Hard() const { return save_->state.CurrencyState.CurrencyHard; }

  std::shared_ptr<testing::FakeSaveController> save_ = std::make_shared<testing::FakeSaveController>();
  core::di::Container container_;
  std::shared_ptr<CurrencyModel> wallet_;
  Lines events_;
};

TEST_F(CurrencyModelTest, RefusalsLogTheirMessagesAndChangeNothing) {
  Hold(10, 5);
  // A value outside the named currencies. It has no name to print, so the message shows the number
  // 7, and the wallet treats its balance as too small even for 1.
  static constexpr auto unnamed = static_cast<CurrencyType>(7);
  struct Case {
    const char* name;
    std::function<void(CurrencyModel&)> call;
    std::string message;
  };
  // CurrencyData takes the hard part first. The last case asks for 6 hard and 10 soft against 5
  // hard and 10 soft: the soft part would be covered, yet nothing is taken, because both parts are
  // checked before either is spent.
  const Case cases[] = {
      {"gain 0", [](CurrencyModel& m) { m.GainCurrency(0, CurrencyType::Soft); },
       "Can't gain 0 or less currency of type Soft"},
      {"gain negative", [](CurrencyModel& m) { m.GainCurrency(-4, CurrencyType::Hard); },
       "Can't gain 0 or less currency of type Hard"},
      {"spend 0", [](CurrencyModel& m) { m.SpendCurrency(0, CurrencyType::Soft); },
       "Can't spend 0 or less currency of type Soft"},
      {"spend too much", [](CurrencyModel& m) { m.SpendCurrency(6, CurrencyType::Hard); },
       "Can't spend more currency of type Hard than is available!"},
      {"unnamed type", [](CurrencyModel& m) { m.SpendCurrency(1, unnamed); },
       "Can't spend more currency of type 7 than is available!"},
      {"price not covered", [](CurrencyModel& m) { m.SpendCurrency(CurrencyData(6, 10)); },
       "Can't spend more currency than is available!"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    c.call(*wallet_);
    EXPECT_EQ(log.Messages(LogLevel::Error), Lines{c.message}) << c.name;
    EXPECT_EQ(Soft(), 10) << c.name;
    EXPECT_EQ(Hard(), 5) << c.name;
    EXPECT_TRUE(events_.empty()) << c.name;
  }
}

TEST_F(CurrencyModelTest, SpendingAnnouncesTheBalanceBeforeTheSpend) {
  Hold(0, 5);
  // Spending the exact balance is allowed and leaves 0.
  wallet_->SpendCurrency(5, CurrencyType::Hard);
  EXPECT_EQ(Hard(), 0);
  EXPECT_EQ(events_, (Lines{"updated Hard", "spent Hard 5"}));
}

TEST_F(CurrencyModelTest, AMixedPriceRaisesThePairsOfItsNonZeroParts) {
  struct Case {
    CurrencyData price;
    Lines events;
    std::int32_t soft, hard;
  };
  // Each case starts from 10 soft and 3 hard. With CurrencyData(2, 4) the soft part goes first, 10
  // - 4 = 6, followed by its two events, and then the hard part, 3 - 2 = 1. A part of zero is
  // skipped without an event.
  const Case cases[] = {
      {CurrencyData(0, 10), {"updated Soft", "spent Soft 10"}, 0, 3},
      {CurrencyData(3, 0), {"updated Hard", "spent Hard 3"}, 10, 0},
      {CurrencyData(2, 4), {"updated Soft", "spent Soft 4", "updated Hard", "spent Hard 2"}, 6, 1},
      {CurrencyData(0, 0), {}, 10, 3},
  };
  for (const auto& c : cases) {
    Hold(10, 3);
    // The wallet is shared by the cases, so events of the previous one must be dropped.
    events_.clear();
    wallet_->SpendCurrency(c.price);
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(Soft(), c.soft);
    EXPECT_EQ(Hard(), c.hard);
  }
}

TEST_F(CurrencyModelTest, QueriesOfTheBalances) {
  Hold(100, 2);
  EXPECT_EQ(wallet_->GetCurrentCurrency(CurrencyType::Soft), 100);
  EXPECT_EQ(wallet_->GetCurrentCurrency(CurrencyType::Hard), 2);
  EXPECT_EQ(wallet_->GetCurrentCurrency(static_cast<CurrencyType>(5)), 0);
  EXPECT_EQ(wallet_->GetCurrencyData(), CurrencyData(2, 100));
  EXPECT_TRUE(wallet_->CheckIfHasEnoughCurrency(0, CurrencyType::Soft));
  EXPECT_TRUE(wallet_->CheckIfHasEnoughCurrency(2, CurrencyType::Hard));
  EXPECT_FALSE(wallet_->CheckIfHasEnoughCurrency(3, CurrencyType::Hard));
  // An unnamed type reads as a balance of 0 above, but it is not enough even for an amount of 0.
  EXPECT_FALSE(wallet_->CheckIfHasEnoughCurrency(0, static_cast<CurrencyType>(5)));

  // The alert is wanted here when the amount equals the whole soft balance. One less gives false,
  // as does the exact hard balance, and holding 101 against 100 gives false too.
  EXPECT_TRUE(wallet_->CheckIfShowAlert(100, CurrencyType::Soft));
  EXPECT_FALSE(wallet_->CheckIfShowAlert(99, CurrencyType::Soft));
  EXPECT_FALSE(wallet_->CheckIfShowAlert(2, CurrencyType::Hard));
  Hold(101, 2);
  EXPECT_FALSE(wallet_->CheckIfShowAlert(100, CurrencyType::Soft));
}

TEST_F(CurrencyModelTest, GainsChangeTheGameStateInPlaceAndSaturate) {
  // The hard balance sits 2 below the largest 32-bit value, so a gain of 10 would overflow. It
  // stops at the maximum instead, logs one error and still raises the update event.
  Hold(1, std::numeric_limits<std::int32_t>::max() - 2);
  wallet_->GainCurrency(4, CurrencyType::Soft);
  EXPECT_EQ(Soft(), 5);
  engine::LogCapture log;
  wallet_->GainCurrency(10, CurrencyType::Hard);
  EXPECT_EQ(Hard(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(events_, (Lines{"updated Soft", "updated Hard"}));
  // Changing a balance does not write the save; that is left to the caller.
  EXPECT_EQ(save_->saves, 0);
}

}  // namespace
}  // namespace app
