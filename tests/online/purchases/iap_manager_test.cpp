/*
 * Drives an IAPManager directly against the shared engine::Store, with no facade in between. A
 * test first sets up how the store will behave, then calls Init, LaunchPurchase or
 * RestorePurchases, and then steps the engine, because the store answers during a step and not
 * inside the call. The manager's events are written as short strings into one vector, so a single
 * comparison checks both what was raised and in which order. The store is reached through a static
 * call and outlives a test, so the fixture resets it before and after.
 */
#include "online/purchases/iap_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/store/store.h"
#include "engine/world.h"

namespace online {
namespace {

using engine::LogLevel;

// The subscriptions are made in the constructor, ahead of Init, so purchases delivered during
// initialisation are recorded too. A test that needs other listeners adds them, or clears an
// event, before it calls Start.
class IAPManagerTest : public ::testing::Test {
 protected:
  IAPManagerTest() {
    store.Reset();
    // The last field decides whether a product can be bought: "closed" is returned by the store
    // but refused at launch. "missing", which Start also defines, is left out here so that its
    // wrapper never gets a store product.
    store.SetCatalog({{"gems", "Gems", "A few gems", 0.99, "$0.99", "USD", true},
                      {"coins", "Coins", "", 1.99, "$1.99", "USD", true},
                      {"closed", "Closed", "", 2.0, "$2.00", "USD", false}});
    manager = engine.GetWorld().CreateNode("IapPurchases")->AddComponent<IAPManager>();
    manager->PurchaseSucceeded().Subscribe([this](const IProduct& p) { events.push_back("succeeded " + p.Id()); });
    manager->PurchaseFailed().Subscribe([this](const IProduct& p) { events.push_back("failed " + p.Id()); });
    manager->PurchaseCanceled().Subscribe([this](const IProduct& p) { events.push_back("canceled " + p.Id()); });
    manager->RestoreSucceeded().Subscribe([this] { events.push_back("restored"); });
    manager->RestoreFailed().Subscribe([this] { events.push_back("restore failed"); });
  }
  ~IAPManagerTest() override { store.Reset(); }

  // Init only sends the request; the step delivers the answer. The answer may be a failure if the
  // test called FailInitializations first, so Start does not guarantee Inited().
  void Start() {
    manager->Init({{"gems", ProductType::Consumable}, {"coins", ProductType::Consumable},
                   {"closed", ProductType::Consumable}, {"missing", ProductType::Consumable}});
    Step();
  }
  void Step() { engine.Step(0.1f); }
  // Turns a refusal into its message. An empty string means that the call was accepted and has
  // taken effect, so a launch tested this way really is running afterwards. Exceptions of other
  // types pass through and fail the test.
  std::string RefusalOf(void (*call)(IAPManager&, const IProduct&), const IProduct& product) {
    try {
      call(*manager, product);
    } catch (const IAPException& e) {
      return e.what();
    }
    return "";
  }
  // The lookup result is dereferenced unchecked, so Init must already have run with this id among
  // its definitions.
  const IProduct& Product(const std::string& id) { return *manager->GetProductWrapperById(id); }

  // Members are constructed in this order and before the constructor body, which needs the
  // engine's world and the store to create and wire the manager.
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::ScopedPreferences preferences;
  engine::Store& store = engine::Store::Current();
  engine::LogCapture log;
  IAPManager* manager = nullptr;
  std::vector<std::string> events;
};

void Launch(IAPManager& manager, const IProduct& product) { manager.LaunchPurchase(product); }

TEST_F(IAPManagerTest, InitKeepsOneWrapperPerDefinitionAndAttachesWhatTheStoreReturns) {
  manager->Init({{"gems", ProductType::Consumable}, {"missing", ProductType::Consumable}});
  EXPECT_FALSE(manager->Inited());
  // Wrappers exist as soon as Init returns, before the store has answered. Until a store product
  // is attached the price reads -1 and the optional texts are empty.
  const IProduct& missing = Product("missing");
  EXPECT_FLOAT_EQ(missing.Price(), -1.0f);
  EXPECT_EQ(missing.LocalizedPrice(), std::nullopt);
  EXPECT_EQ(missing.LocalizedTitle(), std::nullopt);
  EXPECT_EQ(missing.TransactionId(), std::nullopt);
  EXPECT_FALSE(missing.CanBePurchased());

  int succeeded = 0;
  manager->InitSucceeded().Subscribe([&] { ++succeeded; });
  Step();
  EXPECT_TRUE(manager->Inited());
  EXPECT_EQ(succeeded, 1);
  const IProduct& gems = Product("gems");
  EXPECT_TRUE(gems.CanBePurchased());
  EXPECT_FLOAT_EQ(gems.Price(), 0.99f);
  EXPECT_EQ(gems.LocalizedTitle(), "Gems");
  EXPECT_EQ(gems.LocalizedDescription(), "A few gems");
  EXPECT_EQ(gems.Currency(), "USD");
  // Not returned by the store: it stays without a store product.
  EXPECT_FALSE(Product("missing").CanBePurchased());
  // The list keeps the definition that the store did not return, so its size is 2 and not 1, in
  // the order passed to Init.
  ASSERT_EQ(manager->GetProducts().size(), 2u);
  EXPECT_EQ(manager->GetProducts()[0]->Id(), "gems");
}

TEST_F(IAPManagerTest, ADuplicateIdStopsInit) {
  manager->Init({{"gems", ProductType::Consumable}, {"gems", ProductType::Consumable}});
  Step();
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "\"gems\" is defined twice"));
  // The duplicate is found before the store is contacted, so one repeated id prevents the whole
  // set from being registered, including its first occurrence.
  EXPECT_EQ(store.InitializeCalls(), 0);
  EXPECT_FALSE(manager->Inited());
}

TEST_F(IAPManagerTest, InitFailureIsLoggedByReasonAndRaisesInitFailed) {
  struct Case {
    engine::StoreInitFailure reason;
    LogLevel level;
    const char* line;
  };
  const Case cases[] = {
      {engine::StoreInitFailure::PurchasingUnavailable, LogLevel::Info, "Billing disabled!"},
      {engine::StoreInitFailure::NoProductsAvailable, LogLevel::Info, "No products available for purchase!"},
      {engine::StoreInitFailure::AppNotRecognised, LogLevel::Error,
       "Is your App correctly uploaded on the relevant publisher console?"},
  };
  int failed = 0;
  manager->InitFailed().Subscribe([&] { ++failed; });
  // One manager goes through three failed initialisations. This works because Init may be repeated
  // after a failure: the same four ids are passed each time without being taken for duplicates,
  // and InitFailed is raised once per attempt, 3 in total.
  for (const Case& c : cases) {
    log.Clear();
    // The count of 1 limits the failure to the next attempt, so each case sees its own reason.
    store.FailInitializations(1, c.reason);
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Billing failed to initialize!"));
    EXPECT_TRUE(log.Contains(c.level, c.line)) << c.line;
    EXPECT_FALSE(manager->Inited());
  }
  EXPECT_EQ(failed, 3);
}

TEST_F(IAPManagerTest, LaunchPurchaseRefusesInOrderAndChangesNothing) {
  manager->Init({{"gems", ProductType::Consumable}, {"closed", ProductType::Consumable}});
  // No store product is attached yet at this point, so this message shows that the initialisation
  // check runs ahead of the purchasability check.
  EXPECT_EQ(RefusalOf(Launch, Product("gems")), "IAP is not initialized");
  Step();
  EXPECT_EQ(RefusalOf(Launch, Product("closed")), "Product can't be purchased");
  EXPECT_FALSE(manager->PurchaseInProgress());

  manager->LaunchPurchase(Product("gems"));
  EXPECT_TRUE(manager->PurchaseInProgress());
  // "closed" could also be refused as not purchasable. Getting this message instead shows that the
  // check for a running purchase comes first.
  EXPECT_EQ(RefusalOf(Launch, Product("closed")), "Purchase already in progress");
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"succeeded gems"}));
  EXPECT_FALSE(manager->PurchaseInProgress());
  EXPECT_EQ(store.ConfirmedPurchases(), (std::vector<std::string>{"gems"}));
  EXPECT_TRUE(Product("gems").TransactionId().has_value());
}

TEST_F(IAPManagerTest, ACancellationIsNotAFailureAndBothEndThePurchase) {
  Start();
  store.SetPurchaseOutcome("gems", engine::Store::Outcome::Cancel);
  store.SetPurchaseOutcome("coins", engine::Store::Outcome::Fail, engine::StorePurchaseFailure::PaymentDeclined);
  manager->LaunchPurchase(Product("gems"));
  Step();
  EXPECT_FALSE(manager->PurchaseInProgress());
  // This launch is accepted only because the cancellation before it has already cleared the
  // purchase in progress.
  manager->LaunchPurchase(Product("coins"));
  Step();
  EXPECT_FALSE(manager->PurchaseInProgress());
  EXPECT_EQ(events, (std::vector<std::string>{"canceled gems", "failed coins"}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[IAP] Purchase failed: coins. Reason: PaymentDeclined"));
}

TEST_F(IAPManagerTest, AnEarlierUnconfirmedPurchaseIsGrantedAndConfirmedAtInitialisation) {
  // Added before Start, so the store delivers it while initialising. PurchaseSucceeded is raised
  // although LaunchPurchase was never called, which is why listeners must be attached before Init.
  store.AddUnconfirmedPurchase("coins");
  Start();
  EXPECT_EQ(events, (std::vector<std::string>{"succeeded coins"}));
  EXPECT_EQ(store.ConfirmedPurchases(), (std::vector<std::string>{"coins"}));
}

TEST_F(IAPManagerTest, APurchaseOfAnUnknownProductIsConfirmedWithoutAnyEvent) {
  store.AddUnconfirmedPurchase("retired.product");
  Start();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[IAP] Unknown product: retired.product"));
  // Confirming a purchase that has no wrapper takes it off the store's list, even though nothing
  // was granted for it.
  EXPECT_TRUE(store.UnconfirmedPurchases().empty());
}

TEST_F(IAPManagerTest, AGrantThatThrowsLeavesThePurchasePendingReportsItFailedAndAllowsTheNext) {
  // The exception stays inside the manager, which logs it and leaves the purchase unconfirmed, so
  // Step returns normally. The unary plus turns the lambda into a plain function pointer.
  manager->PurchaseSucceeded().Subscribe(+[](const IProduct&) { throw std::runtime_error("no wallet"); });
  std::vector<std::string> failed;
  manager->PurchaseFailed().Subscribe([&failed](const IProduct& p) { failed.push_back(p.Id()); });
  Start();
  manager->LaunchPurchase(Product("gems"));
  Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[IAP] Exception in client code: no wallet"));
  EXPECT_EQ(store.UnconfirmedPurchases(), (std::vector<std::string>{"gems"}));
  EXPECT_EQ(failed, (std::vector<std::string>{"gems"}));
  EXPECT_FALSE(manager->PurchaseInProgress());
  // An empty refusal shows that the failed grant did not leave the manager stuck in its purchase
  // state.
  EXPECT_EQ(RefusalOf(Launch, Product("coins")), "");
}

TEST_F(IAPManagerTest, APurchaseNobodyGrantsIsNotConsumed) {
  // Removes the fixture's own listener as well. With no subscriber nobody can have handed over the
  // goods, so the purchase must remain unconfirmed.
  manager->PurchaseSucceeded().Clear();
  store.AddUnconfirmedPurchase("gems");
  Start();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[IAP] ********* PurchaseSucceeded callback not set!!! ********* gems"));
  EXPECT_EQ(store.UnconfirmedPurchases(), (std::vector<std::string>{"gems"}));
}

TEST_F(IAPManagerTest, RestoreWritesFirstRestoreOnEverySuccessOnly) {
  EXPECT_THROW(manager->RestorePurchases(), IAPException);
  Start();
  store.SetRestoreAnswer(false);
  manager->RestorePurchases();
  EXPECT_TRUE(manager->RestoreInProgress());
  try {
    manager->RestorePurchases();
    ADD_FAILURE() << "a second restore was started";
  } catch (const IAPException& e) {
    EXPECT_STREQ(e.what(), "Restore already in progress");
  }
  Step();
  EXPECT_FALSE(manager->RestoreInProgress());
  EXPECT_FALSE(preferences.Store().HasKey(IAPManager::FirstRestore));

  store.SetRestoreAnswer(true);
  for (int i = 0; i < 2; ++i) {
    // Set back to 0 in both rounds, so the 1 read afterwards must come from this round's restore.
    // A write made only on the first success would fail in the second round.
    preferences.Store().SetInt(IAPManager::FirstRestore, 0);
    manager->RestorePurchases();
    Step();
    EXPECT_EQ(preferences.Reopen().GetInt(IAPManager::FirstRestore), 1);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"restore failed", "restored", "restored"}));
}

TEST_F(IAPManagerTest, ARestoreGrantsTheRedeliveredPurchasesBeforeItsAnswer) {
  Start();
  // Added after Start, so initialisation cannot have delivered it and the restore is what brings
  // it back.
  store.AddUnconfirmedPurchase("gems");
  manager->RestorePurchases();
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"succeeded gems", "restored"}));
  EXPECT_TRUE(store.UnconfirmedPurchases().empty());
}

TEST_F(IAPManagerTest, ADestroyedManagerHearsNothingMore) {
  Start();
  manager->LaunchPurchase(Product("gems"));
  manager->RestorePurchases();
  // A purchase and a restore are both waiting for an answer when the node goes. The manager
  // pointer must not be used from here on; the next step gives the store its chance to answer.
  engine.GetWorld().DestroyImmediate(manager->GetNode());
  Step();
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace online
