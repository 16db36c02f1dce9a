/*
 * Builds a complete purchase setup for tests in a temporary folder: settings from JSON, a store
 * catalogue, a manager template on disk and a facade that finds them through its provider. Two
 * kinds of time are kept apart: Step moves the engine, which brings the store's answers, while
 * Advance moves the game clock, which fires timers. The usual order is construction, then changes
 * to the store or the facade, then StartStore. The store and the link cache are reached through
 * static calls, so the destructor clears both for the next test.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/definitions/definition_asset.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "app/time/runtime_timer.h"
#include "app/time/time_fixture.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/store/store.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/in_app_settings.h"
#include "online/purchases/purchase_components.h"

namespace online::testing {

// Two packs, two event offers and a discount offer; the store sells all but "offer.event2".
inline constexpr const char* kSettingsJson = R"({
  "_productDefinitions": [
    {"StoreId": "pack.hard", "CurrencyType": "Hard", "EfficientPosition": false, "PopularPosition": true,
     "CurrencyCount": 100, "ItemIcon": "Gems", "BackIcon": "Back", "AdditionalCurrencyFirstBuy": 50},
    {"StoreId": "pack.soft", "CurrencyType": "Soft", "EfficientPosition": true, "PopularPosition": false,
     "CurrencyCount": 1000, "ItemIcon": "Coins", "BackIcon": "Back", "AdditionalCurrencyFirstBuy": 0}
  ],
  "_discountOffer": [
    {"StoreId": "offer.discount", "OfferName": "D", "HudIcon": "h", "IconName": "i", "Priority": 1,
     "Description": "d", "OfferDuration": 60.0, "CoolDownDuration": 60.0, "ReactiveDuration": 10.0,
     "HardCountShowOffer": 10, "BankPackStoreId": "pack.hard", "StoreIdUpDiscount": "", "CountCancelOffer": 2,
     "StoreIdUpPack": "offer.discount"}
  ],
  "_eventOffer": [
    {"StoreId": "offer.event1", "OfferName": "E1", "HudIcon": "h", "IconName": "i", "Priority": 2,
     "Description": "d", "OfferDuration": 60.0, "CoolDownDuration": 0.0, "ReactiveDuration": 0.0,
     "ShowUntilBuy": true, "EventOfferType": "StartKit", "DiscountRate": 0.5,
     "ItemsReceivedIfBuy": [{"OfferBonusType": "Hard", "CollectItemId": "Hard", "Count": 30}],
     "dayStart": 0, "monthStart": 0, "yearStart": 0, "dayEnd": 0, "monthEnd": 0, "yearEnd": 0},
    {"StoreId": "offer.event2", "OfferName": "E2", "HudIcon": "h", "IconName": "i", "Priority": 3,
     "Description": "d", "OfferDuration": 60.0, "CoolDownDuration": 0.0, "ReactiveDuration": 0.0,
     "ShowUntilBuy": false, "EventOfferType": "DecorKit", "DiscountRate": 0.5, "ItemsReceivedIfBuy": [],
     "dayStart": 0, "monthStart": 0, "yearStart": 0, "dayEnd": 0, "monthEnd": 0, "yearEnd": 0}
  ],
  "DailyHardRewardAmount": 7
})";

// A headless engine with the store stand-in, the store manager's template and a purchase facade wired by
// hand the way the container wires it. The game clock moves only when told to.
struct PurchaseFixture {
  // The order of the members matters. The resource root needs the folder's path, and destruction
  // runs backwards, so the facade goes before the engine and the folder goes last.
  engine::TempFolder folder;
  engine::ScopedResourceRoot resources{folder.Path()};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::ScopedPreferences preferences;
  engine::Store& store = engine::Store::Current();
  // Shared with the timer, and handed to the purchase processor in the test of the whole purchase,
  // so these parts agree on the current time.
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 12, 27, 12));
  std::shared_ptr<app::RuntimeTimer> timer = std::make_shared<app::RuntimeTimer>();
  std::shared_ptr<InAppSettings> settings = app::DefinitionAsset::FromJson<InAppSettings>(kSettingsJson, "test");
  std::shared_ptr<InAppPurchases> purchases = std::make_shared<InAppPurchases>();

  PurchaseFixture() {
    // Clears what an earlier test may have left behind, such as pending purchases or forced
    // failures, before this catalogue is set.
    store.Reset();
    store.SetCatalog({{"pack.hard", "Gems", "", 0.99, "$0.99", "USD", true},
                      {"pack.soft", "Coins", "", 1.99, "$1.99", "USD", true},
                      {"offer.event1", "Kit", "", 2.99, "$2.99", "USD", true},
                      {"offer.discount", "Deal", "", 0.49, "$0.49", "USD", true}});
    // The template below names its component by type, "IAPManager", so the type has to be
    // registered before the template is instantiated.
    RegisterPurchaseComponents();
    Put("Prefabs/IapPurchases.template", R"({"root": {"name": "IapPurchases", "components": [{"type": "IAPManager"}]}})");
    timer->CurrentTimeProvider = clock;
    engine::Node* node = engine.GetWorld().CreateNode("Singletones");
    auto* provider = node->AddComponent<app::PrefabsProvider>();
    // The link leaves out the ".template" ending that the file written above has.
    provider->IapPurchases = app::NodeCacheLink("Prefabs/IapPurchases");
    purchases->PrefabsProvider = engine::Ref<app::PrefabsProvider>::FromThis(provider);
    // The facade's parts are plain members and are first needed in Init, so a test can still
    // replace one or set it to null after construction.
    purchases->InAppSettings = settings;
    purchases->RuntimeTimer = timer;
  }
  ~PurchaseFixture() {
    // Without this a later fixture could get the template cached here instead of the one it wrote
    // to its own folder.
    app::CacheLinkSync::ClearCache();
    store.Reset();
  }

  // Writing to an existing name replaces its content, which is how a test swaps the manager's
  // template. The temporary stream closes at the end of its statement, so the file is complete
  // when Put returns.
  void Put(const std::string& file, const std::string& content) {
    const auto path = folder.Path() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // Leaves the game clock alone, so no number of steps will make a retry timer due.
  void Step() { engine.Step(0.1f); }
  // Moves the game clock on and fires the timers that became due.
  void Advance(double seconds) {
    // Fractions of a millisecond are cut off: 0.2 seconds becomes 200. Tests should therefore stay
    // clearly on one side of a limit and not exactly on it.
    clock->AdvanceMilliseconds(static_cast<std::int64_t>(seconds * 1000.0));
    // The clock makes one jump followed by one update, however long the time. The engine is not
    // stepped, so a store request started by a timer still needs a Step for its answer.
    timer->Update();
  }
  // Init and the store's answer.
  void StartStore() {
    // Subscriptions and forced failures must be in place before this call, since the answer
    // arrives within it.
    purchases->Init();
    Step();
  }
};

}  // namespace online::testing
