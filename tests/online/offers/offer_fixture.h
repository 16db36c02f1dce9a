/*
 * Lets tests run the offer window against a scripted store and a clock they move by hand. The
 * fixture builds the models over one saved state, registers them with the store and the two panels
 * in the container, and records the mediator's HUD events as text. A test first sets prices and
 * saved queue entries, then calls Start, moves time with AdvanceClock, and reads the result from
 * the queue entries, the window's nodes or the recorded events. The store raises no event by
 * itself, so a purchase ends only when the test raises its completion.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/items/item_db.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/time/runtime_timer.h"
#include "app/time/time_fixture.h"
#include "engine/assets.h"
#include "online/offers/offer_mediator.h"
#include "online/offers/offer_model.h"
#include "online/purchases/iap_manager.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/in_app_settings.h"
#include "online/scene_components.h"
#include "ui/fake_hud_mediator.h"
#include "ui/loader_mediator.h"
#include "ui/windows_fixture.h"

namespace online::testing {

// The purchase facade over the packaged offer settings, with the prices a test sets and a scripted answer to
// a purchase request: accepted (the test raises the completion), refused, or thrown.
class OfferStoreFacade final : public IInAppPurchases {
 public:
  // Refuse returns false and Throw raises an IAPException, so a caller's two ways of failing can
  // be tested apart.
  enum class Start { Accept, Refuse, Throw };

  std::shared_ptr<InAppSettings> settings;
  // Empty until a test sets it, which stands for prices not loaded yet; an empty list inside would
  // already count as loaded.
  std::optional<std::vector<PriceInfo>> offerPrices;
  std::optional<std::vector<PriceInfo>> productPrices;
  Start start = Start::Accept;
  // The ids of all purchase requests, in order, including the refused and the thrown ones.
  std::vector<std::string> started;

  // The settings must not be null: the offer and product lists are read through them on each call.
  explicit OfferStoreFacade(std::shared_ptr<InAppSettings> s) : settings(std::move(s)) {}

  engine::Event<>& InitFinished() override { return initFinished_; }
  engine::Event<bool>& RestoreFinished() override { return restoreFinished_; }
  engine::Event<PurchaseResult, std::string>& PurchaseProcessCompleted() override { return completed_; }
  void Init() override {}
  // Looks at the offer prices alone; product prices may still be absent when this is true.
  bool IsPricesLoaded() const override { return offerPrices.has_value(); }
  const std::vector<DiscountOffer>& DiscountOffers() const override { return settings->DiscountOffers(); }
  const std::vector<EventOffer>& EventOffers() const override { return settings->EventOffers(); }
  // Returns a reference to the public field, so prices a test sets later are seen at the next read
  // without any event.
  const std::optional<std::vector<PriceInfo>>& OfferPrices() const override { return offerPrices; }
  const std::vector<ProductSetting>& ProductInfos() const override { return settings->ProductSettings(); }
  const std::optional<std::vector<PriceInfo>>& ProductPrices() const override { return productPrices; }
  bool StartBuyingProduct(const std::string& id) override {
    // Recorded before the answer is chosen, so a request that throws leaves its trace too.
    started.push_back(id);
    if (start == Start::Throw) throw IAPException("Product is not available for purchase");
    return start == Start::Accept;
  }
  bool RestorePurchases() override { return false; }
  std::int32_t DailyHardRewardAmount() const override { return 0; }

 private:
  engine::Event<> initFinished_;
  engine::Event<bool> restoreFinished_;
  engine::Event<PurchaseResult, std::string> completed_;
};

inline PriceInfo Price(std::string id, float price, std::string currency, std::string localized) {
  return PriceInfo{std::move(id), price, std::move(currency), std::move(localized)};
}

// The offer window over the packaged templates, settings, catalogue and sprite sheets, with the real queue,
// wallet, inventory, timers and loader on a game clock that moves only when told to. The HUD is a journal.
struct OfferFixture : ui::testing::WindowsFixture {
  static constexpr const char* kStarterKit = "com.tolvo.glimmerhold.starterkit";
  static constexpr const char* kDecorKit = "com.tolvo.glimmerhold.decorkit";
  static constexpr const char* kDiscount1 = "com.tolvo.glimmerhold.discount1gempack1";
  static constexpr const char* kDiscount2 = "com.tolvo.glimmerhold.discount2gempack2";
  static constexpr const char* kGemPack1 = "com.tolvo.glimmerhold.gempack1";
  // Root of the node paths used by Label and Shown; the names must match the instantiated prefabs,
  // or the lookups find nothing.
  static constexpr const char* kWindow = "NewGuiRoot(Clone)/Offer/Offer";

  // Shared by the timer, the offer model and the container, so one step of it moves time for all
  // of them alike.
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 6, 1, 12));
  std::shared_ptr<app::RuntimeTimer> timer = std::make_shared<app::RuntimeTimer>();
  std::shared_ptr<OfferStoreFacade> store = std::make_shared<OfferStoreFacade>(
      app::DefinitionAsset::Load<InAppSettings>(InAppSettings::kAsset));
  std::shared_ptr<OfferModel> model = std::make_shared<OfferModel>();
  std::shared_ptr<app::CurrencyModel> wallet = std::make_shared<app::CurrencyModel>();
  std::shared_ptr<app::PlayerItemsModel> items = std::make_shared<app::PlayerItemsModel>();
  std::shared_ptr<ui::testing::FakeHudMediator> hud = std::make_shared<ui::testing::FakeHudMediator>();
  // The HUD events, one line each: "show <name> <seconds from start to end>" or "stop".
  std::vector<std::string> hudEvents;

  OfferFixture() {
    RegisterSceneComponents();
    provider->Offer = app::NodeCacheLink("Prefabs/UI/Offer");
    provider->Loader = app::NodeCacheLink("Prefabs/UI/Loader");
    // Set before the wallet is started over the same save, so it begins with 500.
    save->state.CurrencyState.CurrencyHard = 500;
    timer->CurrentTimeProvider = clock;
    // The models are wired by hand, so each needs its fields filled before its OnInjected call.
    model->SaveController = save;
    model->CurrentTimeProvider = clock;
    model->OnInjected();
    wallet->SaveController = save;
    wallet->OnInjected();
    items->SaveController = save;
    items->OnInjected();
    auto catalogue = std::make_shared<app::ItemDB>();
    catalogue->ItemsDBTextLink = app::DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink");
    catalogue->OnInjected();
    // Registered under the interface, so what the container builds gets the scripted store in
    // place of a real one.
    container.RegisterInstance<IInAppPurchases>(store);
    container.RegisterInstance(model);
    container.RegisterInstance<app::IPlayerItemsModel>(items);
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
    container.RegisterInstance<app::IRuntimeTimer>(timer);
    container.RegisterInstance(wallet);
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterInstance(catalogue);
    container.RegisterInstance<ui::IHudMediator>(hud);
    ui::RegisterPanel<ui::LoaderMediator>(container, ui::GuiPanelID::Loader);
    // Registered under the interface too, while Offers fetches the mediator by its concrete type.
    ui::RegisterPanel<OfferMediator, IOfferMediator>(container, ui::GuiPanelID::Offer);
  }

  // The interface started, the HUD's events recorded from then on.
  OfferMediator& Start() {
    OfferMediator& offers = Offers();
    // Subscribed before the interface starts, so an offer shown during the start is recorded as
    // well. The handlers hold a pointer to this fixture, which must therefore stay where it is.
    offers.StartShowOfferHUD().Subscribe(
        [this](std::string name, std::string, core::DateTime end, core::DateTime start) {
          // The event passes the end before the start. The difference is cut to whole seconds: an
          // offer from 12:00 to 13:00 is written with 3600.
          hudEvents.push_back("show " + name + " " + std::to_string(static_cast<long long>((end - start).TotalSeconds())));
        });
    offers.OnStopActiveOffer().Subscribe([this] { hudEvents.push_back("stop"); });
    StartInterface();
    // Drops the messages of the start, so a test sees only what its own steps log.
    log.Clear();
    return offers;
  }
  OfferMediator& Offers() { return Get<OfferMediator>(); }
  // Dereferenced without a check: the mediator must already have its view.
  OfferView& View() { return *Offers().View(); }
  // Moves the game clock on and fires the timers that became due.
  void AdvanceClock(double seconds) {
    // The clock moves first, since timers are compared with the new time. Fractions below a
    // millisecond are cut off: 1.5 seconds is 1500 milliseconds, 0.0004 is none.
    clock->AdvanceMilliseconds(static_cast<std::int64_t>(seconds * 1000.0));
    timer->Update();
  }
  // A queue entry as an earlier run saved it.
  void Saved(const std::string& id, std::int32_t priority, OfferStatus status, core::DateTime start) {
    // Call this before Start for an entry to be there when the interface comes up. Entries keep
    // the order of the calls, and an id given twice is stored twice.
    auto entry = std::make_shared<OfferState>();
    entry->StoreId = id;
    entry->Priority = priority;
    entry->OfferStatus = status;
    entry->TimeOffersStart = start;
    save->state.OffersQueue.push_back(entry);
  }
  // Null when the queue has no entry with this id; Status turns that into "absent".
  const OfferState* Entry(const std::string& id) const { return model->Find(id); }
  std::string Status(const std::string& id) const {
    const OfferState* entry = Entry(id);
    return entry ? core::EnumToString(entry->OfferStatus) : "absent";
  }
  std::string Label(const std::string& part) {
    // The part is a path below the window node. A missing node, or one without a text component,
    // gives a marker naming the part, so a failed comparison shows which label was not found
    // instead of crashing.
    engine::Node* node = Find(std::string(kWindow) + "/Window/" + part);
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<no label " + part + ">";
  }
  bool Shown(const std::string& part) { return IsActive(std::string(kWindow) + "/Window/" + part); }
  bool LoaderShown() { return IsActive("NewGuiRoot(Clone)/Loader/Loader"); }
  // The catalogue prices of the shipped offers and packs, as the store would give them.
  void PriceEverything(float offer = 0.99f, float pack = 2.0f) {
    // Setting this also makes IsPricesLoaded true. The arguments change only the numbers: the
    // localized texts stay "$0.99" and "$2.00" whatever is passed, so a test that needs other
    // texts has to set the lists itself.
    store->offerPrices = std::vector<PriceInfo>{Price(kStarterKit, offer, "USD", "$0.99"),
                                                Price(kDecorKit, offer, "USD", "$0.99"),
                                                Price(kDiscount1, offer, "USD", "$0.99"),
                                                Price(kDiscount2, offer, "USD", "$0.99")};
    // Only the first gem pack gets a price; a lookup of another product finds none in this list.
    store->productPrices = std::vector<PriceInfo>{Price(kGemPack1, pack, "USD", "$2.00")};
  }
};

}  // namespace online::testing
