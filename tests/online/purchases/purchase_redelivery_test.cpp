// A purchase whose grant threw is left unconfirmed at the store: the next run's initialisation delivers it
// again and it is granted there, once, and saved before the store is told.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/models/currency_model.h"
#include "engine/log.h"
#include "online/purchases/bank_model.h"
#include "online/purchases/purchase_fixture.h"
#include "online/purchases/purchase_processor.h"

namespace online {
namespace {

using Strings = std::vector<std::string>;

// One run of the game's purchase start: the facade, the wallet, the bank's dates and the processor over the
// game state the run loaded.
struct PurchaseRun {
  std::shared_ptr<InAppPurchases> facade;
  std::shared_ptr<app::testing::FakeSaveController> saves = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::CurrencyModel> wallet = std::make_shared<app::CurrencyModel>();
  std::shared_ptr<BankModel> bank = std::make_shared<BankModel>();
  std::shared_ptr<PurchaseProcessor> processor = std::make_shared<PurchaseProcessor>();
  Strings granted;

  PurchaseRun(testing::PurchaseFixture& f, std::shared_ptr<InAppPurchases> purchases, std::int32_t hard)
      : facade(std::move(purchases)) {
    facade->PrefabsProvider = f.purchases->PrefabsProvider;
    facade->InAppSettings = f.settings;
    facade->RuntimeTimer = f.timer;
    saves->state.CurrencyState.CurrencyHard = hard;
    wallet->SaveController = saves;
    wallet->OnInjected();
    bank->SaveController = saves;
    bank->OnInjected();
    processor->InAppPurchases = facade;
    processor->CurrentTimeProvider = f.clock;
    processor->BankModel = bank;
    processor->CurrencyModel = wallet;
    processor->SaveController = saves;
    processor->ProductPurchased.Subscribe([this](std::string id) { granted.push_back(std::move(id)); });
  }
  std::int32_t Hard() const { return saves->state.CurrencyState.CurrencyHard; }
};

TEST(PurchaseRedeliveryTest, AGrantThatThrewIsGrantedOnceAtTheNextInitialisation) {
  testing::PurchaseFixture f;
  engine::LogCapture log;
  PurchaseRun first(f, f.purchases, 5);
  first.processor->CurrencyPurchased.Subscribe(
      +[](app::CurrencyType, std::int32_t) { throw std::runtime_error("wallet locked"); });
  first.processor->Init();
  f.Step();
  ASSERT_TRUE(f.purchases->StartBuyingProduct("pack.hard"));
  f.Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[IAP] Exception in client code: wallet locked"));
  EXPECT_EQ(f.store.UnconfirmedPurchases(), Strings{"pack.hard"});
  EXPECT_EQ(first.saves->saves, 0);

  // The next run starts from what was saved last: the thrown grant never reached the disk.
  Strings confirmedWhen;
  PurchaseRun second(f, std::make_shared<InAppPurchases>(), 5);
  f.store.SetConfirmHook([&](const std::string& id) {
    confirmedWhen.push_back(id + " " + std::to_string(second.Hard()) + " saves " + std::to_string(second.saves->saves));
  });
  second.processor->Init();
  f.Step();
  f.Step();
  EXPECT_EQ(second.granted, Strings{"pack.hard"});
  EXPECT_EQ(second.Hard(), 5 + 100 + 50);
  EXPECT_EQ(confirmedWhen, Strings{"pack.hard 155 saves 1"});
  EXPECT_TRUE(f.store.UnconfirmedPurchases().empty());

  // Confirmed: a third run gets nothing again.
  PurchaseRun third(f, std::make_shared<InAppPurchases>(), 155);
  third.processor->Init();
  f.Step();
  f.Step();
  EXPECT_TRUE(third.granted.empty());
  EXPECT_EQ(third.Hard(), 155);
}

}  // namespace
}  // namespace online
