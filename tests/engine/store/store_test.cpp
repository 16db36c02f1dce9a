/*
 * Drives the store through a recording listener and compares the exact sequence of answers.
 * Requests such as Initialize, InitiatePurchase and RestoreTransactions only queue work; the
 * answers arrive during a later engine step, so the tests alternate a request with Step and then
 * read the recorded lines. Confirming a purchase is the exception and takes effect inside the
 * call. The fixture resets the store before and after each test, so scripted outcomes, the
 * catalogue and open purchases do not carry over.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {

// Records every answer in order as one line each.
class RecordingListener : public IStoreListener {
 public:
  std::vector<std::string> calls;
  // Null until OnInitialized has run, so a test must initialise successfully and step once before
  // it goes through either pointer.
  IStoreController* controller = nullptr;
  IStoreExtensions* extensions = nullptr;
  // Pending leaves the purchase unconfirmed until ConfirmPendingPurchase is called; Complete
  // consumes it as soon as ProcessPurchase returns.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;

  void OnInitialized(IStoreController& c, IStoreExtensions& e) override {
    controller = &c;
    extensions = &e;
    std::string line = "initialized:";
    // Ids are appended in the controller's own order, so the recorded line also pins the product
    // order, as in "initialized: coins gems".
    for (const auto& product : c.Products()) line += " " + product->definition.id;
    calls.push_back(line);
  }
  void OnInitializeFailed(StoreInitFailure reason) override {
    calls.push_back(std::string("init failed: ") + ToString(reason));
  }
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override {
    calls.push_back("purchase: " + product.definition.id);
    return answer;
  }
  void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) override {
    calls.push_back("failed: " + product.definition.id + " " + ToString(reason));
  }
};

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    store.Reset();
    // The last value of an entry says whether the product can be bought. "closed" is in the
    // catalogue but not for sale, which lets a test tell that case from an id the catalogue lacks.
    store.SetCatalog({{"gems", "Gems", "Some gems", 0.99, "$0.99", "USD", true},
                      {"coins", "Coins", "Some coins", 1.49, "$1.49", "USD", true},
                      {"closed", "Closed", "Not for sale", 2.0, "$2.00", "USD", false}});
  }
  // Runs before the members are destroyed, so the listener and the engine are still alive while
  // the store is reset.
  ~StoreTest() override { store.Reset(); }

  void Initialize(std::vector<StoreProductDefinition> products = {{"gems"}, {"coins"}, {"closed"}}) {
    store.Initialize(listener, {std::move(products), false});
  }
  void Step() { engine.Step(0.1f); }

  // Declared first, so the engine exists before the store reference is bound and outlives the
  // listener.
  Engine engine{std::make_unique<ManualClock>()};
  Store& store = Store::Current();
  RecordingListener listener;
};

TEST_F(StoreTest, InitializationAnswersOnTheNextFrameWithTheRegisteredProductsOfTheCatalogue) {
  // The result follows the order of registration, not that of the catalogue, where gems comes
  // first. The unknown id is dropped without failing the rest.
  Initialize({{"coins"}, {"unknown"}, {"gems"}});
  EXPECT_TRUE(listener.calls.empty());
  Step();
  // An assertion rather than an expectation, because the controller used below is still null if
  // the initialisation did not succeed.
  ASSERT_EQ(listener.calls, (std::vector<std::string>{"initialized: coins gems"}));
  const auto& products = listener.controller->Products();
  EXPECT_EQ(products[0]->metadata.localizedPriceString, "$1.49");
  EXPECT_EQ(products[0]->metadata.isoCurrencyCode, "USD");
  EXPECT_TRUE(products[0]->availableToPurchase);
  EXPECT_TRUE(store.IsInitialized());
}

TEST_F(StoreTest, ScriptedFailuresComeFirstThenTheInitializationSucceeds) {
  // The count is used up by one per initialisation: attempts one and two fail, and the third finds
  // none left. It also shows that a failure leaves the store ready for another Initialize.
  store.FailInitializations(2, StoreInitFailure::PurchasingUnavailable);
  for (int attempt = 0; attempt < 3; ++attempt) {
    Initialize();
    Step();
  }
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"init failed: PurchasingUnavailable",
                                                      "init failed: PurchasingUnavailable",
                                                      "initialized: gems coins closed"}));
}

TEST_F(StoreTest, NoRegisteredProductInTheCatalogueFailsWithNoProductsAvailable) {
  Initialize({{"unknown"}});
  Step();
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"init failed: NoProductsAvailable"}));
  EXPECT_FALSE(store.IsInitialized());
}

TEST_F(StoreTest, PurchaseOutcomesArriveOnTheNextFrame) {
  store.SetPurchaseOutcome("coins", Store::Outcome::Cancel);
  store.SetPurchaseOutcome("gems", Store::Outcome::Fail, StorePurchaseFailure::PaymentDeclined);
  Initialize();
  Step();
  listener.calls.clear();
  store.InitiatePurchase("coins");
  store.InitiatePurchase("gems");
  store.InitiatePurchase("closed");
  store.InitiatePurchase("unknown");
  // Even requests that can be refused immediately, for the closed and the unknown product, are not
  // answered inside the call. A caller can therefore rely on never being re-entered from
  // InitiatePurchase here.
  EXPECT_TRUE(listener.calls.empty());
  Step();
  EXPECT_EQ(listener.calls,
            (std::vector<std::string>{"failed: coins UserCancelled", "failed: gems PaymentDeclined",
                                      "failed: closed ProductUnavailable", "failed: unknown ProductUnavailable"}));
  EXPECT_TRUE(store.UnconfirmedPurchases().empty());
}

TEST_F(StoreTest, APendingPurchaseStaysUnconfirmedAndIsDeliveredAgainUntilConfirmed) {
  Initialize();
  Step();
  store.InitiatePurchase("gems");
  Step();
  EXPECT_EQ(listener.calls.back(), "purchase: gems");
  EXPECT_FALSE(listener.controller->Products()[0]->transactionId.empty());
  EXPECT_EQ(store.UnconfirmedPurchases(), (std::vector<std::string>{"gems"}));

  // Next start of the process: delivered again after the initialisation.
  listener.calls.clear();
  // Initialising the same store again plays the part of a restart: the unconfirmed purchase was
  // kept and follows the "initialized" line within the same step.
  Initialize();
  Step();
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized: gems coins closed", "purchase: gems"}));

  // And on a restore, before its answer.
  listener.calls.clear();
  bool answered = false;
  // The callback writes into the same list as the listener, so the comparison below proves that
  // the purchase is delivered before the restore is answered.
  listener.extensions->RestoreTransactions([&](bool success) {
    answered = success;
    listener.calls.push_back("restored");
  });
  Step();
  EXPECT_TRUE(answered);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"purchase: gems", "restored"}));

  listener.controller->ConfirmPendingPurchase("gems");
  EXPECT_TRUE(store.UnconfirmedPurchases().empty());
  EXPECT_EQ(store.ConfirmedPurchases(), (std::vector<std::string>{"gems"}));
}

TEST_F(StoreTest, AnsweringCompleteConsumesThePurchaseAtOnce) {
  listener.answer = PurchaseProcessingResult::Complete;
  // Put in before the initialisation, as if left over from an earlier run, so no InitiatePurchase
  // is needed to have it delivered.
  store.AddUnconfirmedPurchase("coins");
  Initialize();
  Step();
  EXPECT_EQ(listener.calls.back(), "purchase: coins");
  EXPECT_TRUE(store.UnconfirmedPurchases().empty());
}

TEST_F(StoreTest, AFailedRestoreDeliversNothingAndAnswersFalse) {
  store.AddUnconfirmedPurchase("gems");
  listener.answer = PurchaseProcessingResult::Pending;
  Initialize();
  Step();
  // The initialisation has already delivered the open purchase once. Without this clear, that line
  // would hide whether the failed restore delivers anything.
  listener.calls.clear();
  store.SetRestoreAnswer(false);
  // Starts empty, so a callback that never ran is told apart from one that answered false.
  std::optional<bool> answer;
  listener.extensions->RestoreTransactions([&](bool success) { answer = success; });
  Step();
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(listener.calls.empty());
}

TEST_F(StoreTest, AConfirmedNonConsumableIsOwnedAndComesBackOnRestore) {
  Initialize({{"gems", StoreProductKind::NonConsumable}});
  Step();
  store.InitiatePurchase("gems");
  Step();
  listener.controller->ConfirmPendingPurchase("gems");
  listener.calls.clear();
  // The callback records nothing, so the one expected line can only come from the delivery of the
  // owned product.
  listener.extensions->RestoreTransactions([](bool) {});
  Step();
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"purchase: gems"}));
}

TEST_F(StoreTest, ADeferredPurchaseIsNoticedAndDeliveredAFrameLater) {
  store.SetPurchaseOutcome("gems", Store::Outcome::Defer);
  Initialize();
  Step();
  std::vector<std::string> deferred;
  // Set after the first step because the extensions arrive with OnInitialized. The step after the
  // request reports the deferral here, and the step after that brings the purchase to
  // ProcessPurchase.
  listener.extensions->SetDeferredPurchaseListener(
      [&](const StoreProduct& product) { deferred.push_back(product.definition.id); });
  listener.calls.clear();
  store.InitiatePurchase("gems");
  Step();
  EXPECT_EQ(deferred, (std::vector<std::string>{"gems"}));
  EXPECT_TRUE(listener.calls.empty());
  Step();
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"purchase: gems"}));
}

TEST_F(StoreTest, ADetachedListenerHearsNothingOfWhatWasOnItsWay) {
  Initialize();
  // The initialisation is already queued at this point, so detaching has to drop answers on their
  // way as well as later ones.
  store.Detach(listener);
  Step();
  EXPECT_TRUE(listener.calls.empty());
}

TEST_F(StoreTest, ACatalogueTextWithoutItsProductsIsRefused) {
  LogCapture log;
  // The two refused texts log one error each, which makes the count of 2 below: the first has no
  // "products", the second gives its price as a string.
  EXPECT_FALSE(store.SetCatalogJson(R"({"items": []})"));
  EXPECT_FALSE(store.SetCatalogJson(R"({"products": [{"id": "gems", "price": "cheap"}]})"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  ASSERT_TRUE(store.SetCatalogJson(R"({"products": [{"id": "gems", "price": 3.5, "priceText": "3,50 €",
                                                     "currency": "EUR"}]})"));
  Initialize({{"gems"}});
  Step();
  EXPECT_FLOAT_EQ(static_cast<float>(listener.controller->Products()[0]->metadata.localizedPrice), 3.5f);
  // The entry does not say whether it is for sale, so leaving that out means it can be bought.
  EXPECT_TRUE(listener.controller->Products()[0]->availableToPurchase);
}

}  // namespace
}  // namespace engine
