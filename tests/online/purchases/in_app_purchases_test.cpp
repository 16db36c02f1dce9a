/*
 * Checks the InAppPurchases facade together with the manager it creates and the shared store,
 * using the wiring of PurchaseFixture. Init registers the settings' products, an engine step
 * brings the store's answer, and purchases and restores then follow the same pattern of a call and
 * a step. Retries are different: they depend on the game clock, which moves only through Advance.
 * Most refusals are a false result with a logged error, while a product that the store did not
 * return makes the purchase call throw.
 */
#include "online/purchases/in_app_purchases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "online/purchases/purchase_fixture.h"

namespace online {
namespace {

using engine::LogLevel;

// Within namespace online, plain "testing" means online::testing, so GoogleTest's base class needs
// the leading colons. PurchaseFixture is a base and is therefore complete, with the facade wired,
// before the constructor below subscribes to it.
class InAppPurchasesTest : public ::testing::Test, protected testing::PurchaseFixture {
 protected:
  InAppPurchasesTest() {
    purchases->InitFinished().Subscribe([this] { ++initFinished; });
    purchases->RestoreFinished().Subscribe([this](bool success) { restores.push_back(success); });
    purchases->PurchaseProcessCompleted().Subscribe(
        [this](PurchaseResult result, std::string id) { completed.emplace_back(result, std::move(id)); });
  }

  int initFinished = 0;
  // Keeps the success flag of each finished restore in order, so a missing or doubled report shows
  // up as well as a wrong one.
  std::vector<bool> restores;
  std::vector<std::pair<PurchaseResult, std::string>> completed;
  engine::LogCapture log;
};

TEST_F(InAppPurchasesTest, InitRegistersPacksThenEventOffersThenDiscountOffersOnce) {
  purchases->Init();
  // The second call comes while the first is still unanswered and must not reach the store again.
  purchases->Init();
  ASSERT_EQ(store.InitializeCalls(), 1);
  std::vector<std::string> ids;
  for (const auto& product : store.LastConfiguration()->products) {
    ids.push_back(product.id);
    // Offers are registered as consumables just like packs, so the store lets them be bought again
    // once confirmed.
    EXPECT_EQ(product.kind, engine::StoreProductKind::Consumable);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"pack.hard", "pack.soft", "offer.event1", "offer.event2",
                                           "offer.discount"}));
  ASSERT_NE(purchases->Manager(), nullptr);
  // The manager's object outlives scene loads.
  auto* manager = dynamic_cast<engine::Component*>(purchases->Manager());
  EXPECT_EQ(manager->GetNode().GetScene(), &engine.GetWorld().GetKeptScene());
}

TEST_F(InAppPurchasesTest, PricesAreAbsentUntilTheStoreAnswersThenFollowTheSettingsOrder) {
  purchases->Init();
  EXPECT_FALSE(purchases->IsPricesLoaded());
  // Absent is not the same as an empty list: a caller can tell "not loaded yet" from "nothing to
  // sell".
  EXPECT_FALSE(purchases->ProductPrices().has_value());
  EXPECT_FALSE(purchases->OfferPrices().has_value());
  Step();
  EXPECT_EQ(initFinished, 1);
  EXPECT_TRUE(purchases->IsPricesLoaded());

  ASSERT_TRUE(purchases->ProductPrices().has_value());
  const auto& packs = *purchases->ProductPrices();
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0].StoreId, "pack.hard");
  EXPECT_FLOAT_EQ(packs[0].Price, 0.99f);
  EXPECT_EQ(packs[0].Currency, "USD");
  EXPECT_EQ(packs[0].LocalizedPrice, "$0.99");
  EXPECT_EQ(packs[1].StoreId, "pack.soft");
  EXPECT_EQ(packs[1].LocalizedPrice, "$1.99");

  ASSERT_TRUE(purchases->OfferPrices().has_value());
  const auto& offers = *purchases->OfferPrices();
  // Event offers come first and discount offers after them, 2 + 1 = 3. An offer unknown to the
  // store keeps its place, so positions still match the settings.
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_EQ(offers[0].StoreId, "offer.event1");
  EXPECT_EQ(offers[0].LocalizedPrice, "$2.99");
  // Not returned by the store: no price to show.
  EXPECT_EQ(offers[1].StoreId, "offer.event2");
  EXPECT_FLOAT_EQ(offers[1].Price, -1.0f);
  EXPECT_EQ(offers[1].Currency, std::nullopt);
  EXPECT_EQ(offers[1].LocalizedPrice, std::nullopt);
  EXPECT_EQ(offers[2].StoreId, "offer.discount");
  EXPECT_FLOAT_EQ(offers[2].Price, 0.49f);
}

TEST_F(InAppPurchasesTest, AFailedInitialisationIsRetriedEvery120SecondsOfGameTime) {
  // The first two attempts fail and the third succeeds, which gives one failure of the initial
  // call and one of a retry.
  store.FailInitializations(2, engine::StoreInitFailure::NoProductsAvailable);
  StartStore();
  EXPECT_EQ(store.InitializeCalls(), 1);
  EXPECT_FALSE(purchases->IsPricesLoaded());

  // 119.9 seconds is just short of the period. The next 0.2 brings the total to 120.1, and the
  // second request goes out.
  Advance(119.9);
  EXPECT_EQ(store.InitializeCalls(), 1);
  Advance(0.2);
  EXPECT_EQ(store.InitializeCalls(), 2);
  // Delivers the second failure. The wait for the third attempt is counted afresh, so another
  // 120.1 seconds are needed below.
  Step();
  EXPECT_EQ(initFinished, 0);

  Advance(120.1);
  EXPECT_EQ(store.InitializeCalls(), 3);
  Step();
  EXPECT_EQ(initFinished, 1);
  EXPECT_TRUE(purchases->IsPricesLoaded());

  // Once initialised, nothing retries any more.
  Advance(600.0);
  EXPECT_EQ(store.InitializeCalls(), 3);

  // A purchase after two failures gives exactly one completion, so repeated initialisation has not
  // left doubled subscriptions behind.
  EXPECT_TRUE(purchases->StartBuyingProduct("pack.soft"));
  Step();
  EXPECT_EQ(completed, (std::vector<std::pair<PurchaseResult, std::string>>{{PurchaseResult::Succeeded, "pack.soft"}}));
}

TEST_F(InAppPurchasesTest, EachStoreOutcomeEndsAsOneCompletionWithItsResult) {
  struct Case {
    engine::Store::Outcome outcome;
    PurchaseResult result;
  };
  const Case cases[] = {{engine::Store::Outcome::Succeed, PurchaseResult::Succeeded},
                        {engine::Store::Outcome::Cancel, PurchaseResult::Cancelled},
                        {engine::Store::Outcome::Fail, PurchaseResult::Failed}};
  StartStore();
  for (const Case& c : cases) {
    completed.clear();
    store.SetPurchaseOutcome("pack.hard", c.outcome, engine::StorePurchaseFailure::PaymentDeclined);
    // Also checks the previous round: a purchase that had not ended would make this call return
    // false.
    ASSERT_TRUE(purchases->StartBuyingProduct("pack.hard"));
    Step();
    EXPECT_EQ(completed, (std::vector<std::pair<PurchaseResult, std::string>>{{c.result, "pack.hard"}}))
        << core::EnumName(c.result);
    EXPECT_FALSE(purchases->Manager()->PurchaseInProgress());
  }
  EXPECT_TRUE(store.UnconfirmedPurchases().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Purchase finished. Result: Cancelled. Product: pack.hard"));
}

TEST_F(InAppPurchasesTest, RefusedPurchasesOnlyLogAndSaySo) {
  purchases->Init();
  // Init has been called but no step has run, so the store has not answered and the purchase is
  // refused.
  EXPECT_FALSE(purchases->StartBuyingProduct("pack.hard"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "StartBuyingProduct called when sotr is not inited yet"));
  Step();

  EXPECT_FALSE(purchases->StartBuyingProduct("no.such.product"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "StartBuyingProduct called with product than is not exist in store"));

  ASSERT_TRUE(purchases->StartBuyingProduct("pack.hard"));
  EXPECT_FALSE(purchases->StartBuyingProduct("pack.soft"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "StartBuyingProduct called when purchase process already running"));
  Step();
  // The one completion belongs to "pack.hard". The three refused calls raised none, so a caller
  // must use the return value and not wait for the event.
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(InAppPurchasesTest, AProductTheStoreDidNotReturnCannotBeBought) {
  StartStore();
  // The manager's exception passes through the facade here instead of becoming false. The inner
  // block checks its text and rethrows it so that EXPECT_THROW still sees it.
  EXPECT_THROW(
      {
        try {
          purchases->StartBuyingProduct("offer.event2");
        } catch (const IAPException& e) {
          EXPECT_STREQ(e.what(), "Product can't be purchased");
          throw;
        }
      },
      IAPException);
  EXPECT_FALSE(purchases->Manager()->PurchaseInProgress());
}

TEST_F(InAppPurchasesTest, RestoreReportsTheStoresAnswerAndIsRefusedBeforeTheStoreIsReady) {
  purchases->Init();
  EXPECT_FALSE(purchases->RestorePurchases());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "IAP is not inited"));
  Step();

  ASSERT_TRUE(purchases->RestorePurchases());
  // Refused because the restore started just above has no answer yet; it adds no entry to the list
  // of results.
  EXPECT_FALSE(purchases->RestorePurchases());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Restore in progress"));
  Step();
  store.SetRestoreAnswer(false);
  ASSERT_TRUE(purchases->RestorePurchases());
  Step();
  EXPECT_EQ(restores, (std::vector<bool>{true, false}));
}

TEST_F(InAppPurchasesTest, AnUnconfirmedPurchaseIsReportedAgainAfterTheInitialisation) {
  // Nobody calls StartBuyingProduct in this test, so listeners of the completion event must be
  // ready for purchases that they did not start.
  store.AddUnconfirmedPurchase("offer.event1");
  StartStore();
  EXPECT_EQ(completed,
            (std::vector<std::pair<PurchaseResult, std::string>>{{PurchaseResult::Succeeded, "offer.event1"}}));
  EXPECT_TRUE(store.UnconfirmedPurchases().empty());
}

TEST_F(InAppPurchasesTest, TheDailyHardChestAmountIsTheSettingsOwnWithoutWaitingForTheStore) {
  EXPECT_EQ(purchases->DailyHardRewardAmount(), 7);
  // Without settings the amount falls back to 0 instead of failing. Init is not called in this
  // test at all.
  purchases->InAppSettings = nullptr;
  EXPECT_EQ(purchases->DailyHardRewardAmount(), 0);
}

TEST_F(InAppPurchasesTest, MissingPartsAreLoggedAndNothingStarts) {
  struct Case {
    const char* name;
    // A function pointer is enough because the lambdas below capture nothing; each gets the
    // fixture that it has to break as its argument.
    void (*breakIt)(PurchaseFixture&);
    const char* message;
  };
  const Case cases[] = {
      {"no provider", [](PurchaseFixture& f) { f.purchases->PrefabsProvider = nullptr; }, "PrefabsProvider is null"},
      {"no manager on the template",
       [](PurchaseFixture& f) { f.Put("Prefabs/IapPurchases.template", R"({"root": {"name": "Empty"}})"); },
       "_inappManager is null"},
      {"no settings", [](PurchaseFixture& f) { f.purchases->InAppSettings = nullptr; }, "InAppSettings is null"},
  };
  for (const Case& c : cases) {
    // Each case breaks a fixture of its own, so damage does not carry over. The part is removed
    // before Init, and the step afterwards would reveal a store request that was started all the
    // same.
    testing::PurchaseFixture fixture;
    engine::LogCapture caseLog;
    c.breakIt(fixture);
    fixture.purchases->Init();
    fixture.Step();
    EXPECT_TRUE(caseLog.Contains(LogLevel::Error, c.message)) << c.name;
    EXPECT_EQ(fixture.store.InitializeCalls(), 0) << c.name;
    EXPECT_FALSE(fixture.purchases->IsPricesLoaded()) << c.name;
  }
}

}  // namespace
}  // namespace online
