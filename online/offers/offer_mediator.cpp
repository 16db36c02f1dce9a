/*
 * Drives the special offers from trigger to purchase. Inventory, attic and currency events queue
 * offers in the model; the model picks one and raises StartShowNewOffer, which fills the window
 * and arms the show timer. When that runs out the offer goes into cooldown, and a second timer
 * reports back to the model, which may start the next. Initialize must run first: it copies the
 * settings that the lookups search, builds the window and subscribes. Statuses and start times
 * live in the model, so timers are recalculated from them after a restart.
 */
#include "online/offers/offer_mediator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <tuple>

#include "core/errors.h"
#include "engine/log.h"
#include "engine/network.h"
#include "engine/node.h"
#include "online/purchases/iap_manager.h"
#include "ui/window_view.h"

namespace online {

namespace {

// First match in settings order, or null. The pointer aims into the vector, so it is good only
// until that vector is assigned or changed.
template <class Setting>
const Setting* OfferMediatorFind(const std::vector<Setting>& settings, const std::string& storeId) {
  const auto found = std::find_if(settings.begin(), settings.end(),
                                  [&storeId](const Setting& s) { return s.StoreId == storeId; });
  return found == settings.end() ? nullptr : &*found;
}

const PriceInfo* OfferMediatorPriceOf(const std::optional<std::vector<PriceInfo>>& prices, const std::string& storeId) {
  if (!prices) return nullptr;
  const auto found = std::find_if(prices->begin(), prices->end(),
                                  [&storeId](const PriceInfo& p) { return p.StoreId == storeId; });
  return found == prices->end() ? nullptr : &*found;
}

// The calendar offer's days at midnight; none when either date does not exist.
std::optional<std::pair<core::DateTime, core::DateTime>> OfferMediatorCalendarDays(const EventOffer& offer) {
  try {
    // A date such as 30 February makes the constructor throw; caught here, it costs only this
    // offer instead of ending the caller's loop over the others.
    return std::make_pair(core::DateTime(offer.yearStart, offer.monthStart, offer.dayStart),
                          core::DateTime(offer.yearEnd, offer.monthEnd, offer.dayEnd));
  } catch (const core::ArgumentError&) {
    return std::nullopt;
  }
}

}  // namespace

OfferMediator::~OfferMediator() {
  if (OfferView* view = _instancedView.Get()) {
    view->OnBuyCurrentOffer.Unsubscribe(engine::MakeDelegate(this, &OfferMediator::BuyCurrentOffer));
    view->OnCloseButtonClick.Unsubscribe(engine::MakeDelegate(this, &OfferMediator::Hide));
  }
  // The services go with the container at the same time as this mediator, timers and events included: only
  // the scene's view is let go of here.
}

void OfferMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("InAppPurchases", InAppPurchases);
  d("PrefabsProvider", PrefabsProvider);
  d("OfferModel", OfferModel);
  d("PlayerItemsModel", PlayerItemsModel);
  d("AtticModel", AtticModel);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("RuntimeTimer", RuntimeTimer);
  d("CurrencyModel", CurrencyModel);
  d("AtlasHolder", AtlasHolder);
  d("ItemDB", ItemDB);
  d("AllertHelper", AllertHelper);
  d("Loader", Loader);
  d("HudMediator", HudMediator);
  core::di::Injectable::DeclareDependencies(d);
}

bool OfferMediator::IsReachable() {
  return engine::Network::GetReachability() != engine::NetworkReachability::NotReachable;
}

core::DateTime OfferMediator::Now() const {
  return CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DateTime::MinValue();
}

void OfferMediator::Listen() {
  // A second Initialize must not subscribe again, or each event would be handled twice.
  if (_listening) return;
  _listening = true;
  using M = OfferMediator;
  if (OfferModel) {
    OfferModel->StartShowNewOffer.Subscribe(engine::MakeDelegate(this, &M::ActivateOffer));
    OfferModel->OnDeleteDiscountOffer.Subscribe(engine::MakeDelegate(this, &M::OnDeleteDiscountOffer));
  }
  if (PlayerItemsModel)
    PlayerItemsModel->Inventory().OnCollectionChanged().Subscribe(engine::MakeDelegate(this, &M::OnCollectionChanged));
  if (AtticModel) AtticModel->LevelChanged().Subscribe(engine::MakeDelegate(this, &M::OnAtticLevelChanged));
  if (CurrencyModel) CurrencyModel->OnSpendCurrency.Subscribe(engine::MakeDelegate(this, &M::OnSpendCurrency));
  if (OfferView* view = _instancedView.Get()) {
    view->OnBuyCurrentOffer.Subscribe(engine::MakeDelegate(this, &M::BuyCurrentOffer));
    view->OnCloseButtonClick.Subscribe(engine::MakeDelegate(this, &M::Hide));
  }
}

void OfferMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<OfferView>(provider ? &provider->Offer : nullptr, &uiRoot, ui::GuiPanelID::Offer,
                                              "OfferMediator", "Offer");
  _instancedView = built.view;
  if (built.node) built.node->SetActive(false);
  if (InAppPurchases) {
    // Own copies, which StartAllOffers can shorten without touching the facade's settings. The
    // lookups and timers below read them, so they are filled first.
    _eventOffer = InAppPurchases->EventOffers();
    _discountOffer = InAppPurchases->DiscountOffers();
  }
  // Before the calls below: StartCalendarOffer can make the model start a show at once, and
  // ActivateOffer hears of it only if already subscribed.
  Listen();
  static const std::optional<std::vector<PriceInfo>> kNoPrices;
  InitOfferPrices(InAppPurchases ? InAppPurchases->OfferPrices() : kNoPrices);
  StartShowingTimer();
  // Cooldowns saved by an earlier run end on their own deadline, not only after the next show.
  StartCoolDownTimer();
  StartCalendarOffer(false);
}

// --- the offer kinds

const EventOffer* OfferMediator::TopEventOffer(EventOfferType type) const {
  const EventOffer* top = nullptr;
  for (const EventOffer& offer : _eventOffer)
    if (offer.EventOfferType == type && (!top || offer.Priority > top->Priority)) top = &offer;
  return top;
}

const EventOffer* OfferMediator::FindEventOffer(const std::string& storeId) const {
  return OfferMediatorFind(_eventOffer, storeId);
}

const DiscountOffer* OfferMediator::FindDiscountOffer(const std::string& storeId) const {
  return OfferMediatorFind(_discountOffer, storeId);
}

// Exactly level 2: at level 3 the test fails as it does at level 1, and no decor or calendar offer
// is queued without the cheat flag.
bool OfferMediator::IsAtticLevelTwo() const { return AtticModel && AtticModel->Level() == 2; }

void OfferMediator::QueueEventOffer(const EventOffer& offer) const {
  if (OfferModel) OfferModel->AddOffer(offer.StoreId, offer.Priority, offer.ReactiveDuration);
}

void OfferMediator::StartKitOffer(bool cheat) {
  const EventOffer* offer = TopEventOffer(EventOfferType::StartKit);
  if (!offer) {
    engine::Log::Warning("We can't find StartKit Offer");
    return;
  }
  const auto quantity = [this](const char* id) {
    return PlayerItemsModel ? PlayerItemsModel->Inventory().GetQuantity(id) : 0;
  };
  // Both items count together: two of one and one of the other make 3 and queue the kit, while one
  // of each makes 2 and does not.
  if (quantity("Clever_00") + quantity("Clever_01") > 2 || cheat) QueueEventOffer(*offer);
}

void OfferMediator::StartDecorOffer(bool cheat) {
  // Stands before the lookup, whose early return would otherwise skip the calendar check on a
  // level change.
  StartCalendarOffer(false);
  const EventOffer* offer = TopEventOffer(EventOfferType::DecorKit);
  if (!offer) {
    engine::Log::Warning("We can't find DecorKit Offer");
    return;
  }
  if (IsAtticLevelTwo() || cheat) QueueEventOffer(*offer);
}

void OfferMediator::StartCalendarOffer(bool cheat) {
  if (!IsAtticLevelTwo() && !cheat) return;
  const core::DateTime now = Now();
  // Takes the first offer in settings order whose days match; priority plays no part. The cheat
  // flag ignores the range, but an offer whose dates do not exist is still passed over.
  for (const EventOffer& offer : _eventOffer) {
    if (offer.EventOfferType != EventOfferType::CalendarKit) continue;
    const auto days = OfferMediatorCalendarDays(offer);
    if (!days) {
      engine::Log::Warning("Calendar offer " + offer.StoreId + " has no valid dates");
      continue;
    }
    // The end day is excluded: with 1 to 5 December the offer is queued from midnight on the 1st
    // to the end of the 4th, by the UTC clock.
    if ((now >= days->first && now < days->second) || cheat) {
      QueueEventOffer(offer);
      return;
    }
  }
}

void OfferMediator::StartDiscountOffer(app::CurrencyType currencyType, bool cheat) {
  if (currencyType != app::CurrencyType::Hard) return;
  const std::string id = OfferModel ? OfferModel->GetLastDiscountId() : std::string();
  const DiscountOffer* offer = nullptr;
  if (id.empty()) {
    if (_discountOffer.empty()) return;
    offer = &_discountOffer.front();
  } else {
    offer = FindDiscountOffer(id);
    if (!offer) {
      engine::Log::Warning("Connection with subStoreId StartDiscountOffer WRONG");
      return;
    }
  }
  const std::int32_t hard = CurrencyModel ? CurrencyModel->GetCurrentCurrency(app::CurrencyType::Hard) : 0;
  // Queued when the balance has fallen to the threshold: with a threshold of 50, a balance of 50
  // qualifies and 51 does not.
  if ((offer->HardCountShowOffer >= hard || cheat) && OfferModel)
    OfferModel->AddOffer(offer->StoreId, offer->Priority, offer->ReactiveDuration);
}

// --- timers

void OfferMediator::Arm(std::map<std::string, app::TimerCallback>& timers, const std::string& storeId, float seconds,
                        void (OfferMediator::*action)(const std::string&)) {
  if (!RuntimeTimer) return;
  // One callback per id is created on first use and handed over again on later calls, which also
  // lets StopShowOffer cancel by id. The lambda copies storeId because the caller's string may be
  // gone when the timer fires.
  auto slot = timers.find(storeId);
  if (slot == timers.end())
    slot = timers.emplace(storeId, app::TimerCallback([this, storeId, action] { (this->*action)(storeId); })).first;
  // Clamped, since an offer whose time ran out while the game was closed gives a negative value.
  RuntimeTimer->Invoke(slot->second, std::max(seconds, 0.f));
}

void OfferMediator::ActivateOffer(std::string storeId) {
  InitOffer(storeId, false);
  StartShowingTimer();
}

void OfferMediator::StartShowingTimer() {
  if (!OfferModel) return;
  const std::string id = OfferModel->GetShowingOfferStoreId();
  if (id.empty()) return;
  Arm(_showTimers, id, CalculateDuration(id, OfferModel->GetShowingOfferStartTime(), false),
      &OfferMediator::StopShowOffer);
}

void OfferMediator::StopShowOffer(const std::string& storeId) {
  // A show ended by a purchase must not end a second time when its timer comes.
  if (const auto timer = _showTimers.find(storeId); timer != _showTimers.end() && RuntimeTimer)
    RuntimeTimer->Cancel(timer->second);
  // Before the model may start the next offer, so that the HUD keeps that offer's panel.
  onStopActiveOffer_.Raise();
  // This may raise StartShowNewOffer before it returns, so the next offer can already be in the
  // window when the cooldown timers are armed below.
  if (OfferModel) OfferModel->SetCoolDownOffer(storeId);
  StartCoolDownTimer();
}

void OfferMediator::StartCoolDownTimer() {
  if (!OfferModel) return;
  // Goes through all cooling offers, not just the last one. Re-arming does not extend a wait,
  // because the time left is worked out from the saved start each time.
  for (const std::string& id : OfferModel->GetCooldownStoreId())
    Arm(_cooldownTimers, id, CalculateDuration(id, OfferModel->GetDateStartByStoreId(id), true),
        &OfferMediator::StopCooldownOffer);
}

// For a show this is the duration less the time since start: 3600 s begun at 10:00 gives 2700 at
// 10:15. The result can be negative, and an unknown id counts as a duration of zero.
float OfferMediator::CalculateDuration(const std::string& storeId, core::DateTime start, bool isCooldown) const {
  const EventOffer* event = FindEventOffer(storeId);
  const DiscountOffer* discount = FindDiscountOffer(storeId);
  float duration = event ? event->OfferDuration : discount ? discount->OfferDuration : 0.f;
  if (isCooldown) {
    // The cooldown runs from the end of the show, not its start. With a 3600 s show begun at 10:00
    // and a 600 s cooldown, start moves to 11:00, so at 11:04 the result is 600 - 240 = 360.
    start = start + core::TimeSpan::FromSeconds(static_cast<double>(duration));
    if (OfferModel) {
      const core::DateTime bought = OfferModel->GetOfferPurchaseTime(storeId);
      // A recorded purchase replaces the planned end of the show as the moment the cooldown counts
      // from.
      if (bought != core::DateTime::MinValue()) start = bought;
    }
    if (event)
      duration = event->CoolDownDuration;
    else if (discount)
      duration = discount->CoolDownDuration;
  }
  return duration - static_cast<float>((Now() - start).TotalSeconds());
}

void OfferMediator::StopCooldownOffer(const std::string& storeId) {
  // A discount supplies the follow-up id and cancel count, an event offer the show-until-bought
  // flag. The model ignores the call unless the offer is still in cooldown, so a timer firing
  // after a purchase does nothing.
  const DiscountOffer* discount = FindDiscountOffer(storeId);
  const EventOffer* event = FindEventOffer(storeId);
  if (OfferModel)
    OfferModel->StopCooldownOf(storeId, discount ? discount->StoreIdUpDiscount : std::string(),
                               discount ? discount->CountCancelOffer : 0, event && event->ShowUntilBuy);
}

// --- the window's content

void OfferMediator::InitOfferPrices(const std::optional<std::vector<PriceInfo>>& prices) {
  _prices = prices;
  std::string id = OfferModel ? OfferModel->GetShowingOfferStoreId() : std::string();
  // The force flag works once: it swaps the showing offer for the starter kit in this fill and is
  // cleared, so the next call follows the model again.
  const bool forced = _forceShowStartOffer;
  if (forced) {
    id = _startOfferId;
    _forceShowStartOffer = false;
  }
  if (!id.empty()) InitOffer(id, forced);
}

void OfferMediator::InitOffer(const std::string& storeId, bool forced) {
  const EventOffer* event = FindEventOffer(storeId);
  const DiscountOffer* discount = FindDiscountOffer(storeId);
  // The event settings win when both lists hold the id. The cast gives the two branches a common
  // type, without which the expression would not compile.
  const BaseOfferSetting* setting = event ? static_cast<const BaseOfferSetting*>(event) : discount;
  if (!setting) {
    engine::Log::Warning("Can't activate offer with storeId " + storeId);
    return;
  }
  std::string offerName;
  std::string description;
  std::string iconName;
  std::string hudIcon;
  float duration = 0.f;
  setting->SetOfferParametears(offerName, description, iconName, hudIcon, duration);
  std::vector<ReceivedItem> bonuses;
  float rate = 0.f;
  if (event) {
    bonuses = event->ItemsReceivedIfBuy;
    rate = event->DiscountRate;
  } else {
    // For a discount the bonuses come from the bank pack it is tied to, and rate stays 0 until a
    // usable price lets it be calculated below.
    bonuses = BankBonusList(InAppPurchases ? InAppPurchases->ProductInfos() : std::vector<ProductSetting>{},
                            discount->BankPackStoreId);
  }
  // The forced starter kit only fills the window: the HUD goes on counting down the offer that shows.
  if (!forced && OfferModel) {
    // The HUD receives the end as well as the start: 10:00 plus 3600 s gives 11:00. The model
    // stamps the start before raising its event, so a new show's own time is read here.
    const core::DateTime start = OfferModel->GetShowingOfferStartTime();
    startShowOfferHud_.Raise(offerName, hudIcon, start + core::TimeSpan::FromSeconds(static_cast<double>(duration)),
                             start);
  }
  float price = 0.f;
  std::string currency;
  std::string fullPrice;
  const PriceInfo* info = OfferMediatorPriceOf(_prices, storeId);
  if (info && info->Currency && !info->Currency->empty()) {
    price = info->Price;
    currency = *info->Currency;
    if (discount) std::tie(rate, fullPrice) = CalculateDiscountRate(discount->BankPackStoreId, price);
  }
  InitOfferView(storeId, iconName, description, rate, price, currency, bonuses, std::move(fullPrice));
}

std::pair<float, std::string> OfferMediator::CalculateDiscountRate(const std::string& bankPackStoreId,
                                                                   float offerPrice) const {
  if (!InAppPurchases || !InAppPurchases->ProductPrices()) return {0.f, std::string()};
  const PriceInfo* pack = OfferMediatorPriceOf(InAppPurchases->ProductPrices(), bankPackStoreId);
  if (!pack) {
    engine::Log::Warning("Can't find bank link with storeId " + bankPackStoreId);
    return {0.f, std::string()};
  }
  // A pack the store did not return has no price to compare with.
  if (pack->Price <= 0.f || !pack->LocalizedPrice || pack->LocalizedPrice->empty()) return {0.f, std::string()};
  // An offer at 6 against a pack at 8 gives 25; at 7 it gives 12.5, which rounds to 12. The price
  // check above keeps the division off zero.
  const float rate = 100.0f - offerPrice / pack->Price * 100.0f;
  // Halves go to the even neighbour: the default rounding mode.
  return {std::nearbyint(rate), *pack->LocalizedPrice};
}

std::string OfferMediator::PriceText(float price) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(price),
                                          std::chars_format::fixed, 2);
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

void OfferMediator::InitOfferView(const std::string& storeId, const std::string& iconName,
                                  const std::string& description, float rate, float price, const std::string& currency,
                                  const std::vector<ReceivedItem>& bonuses, std::string fullPrice) {
  std::string discounted;
  // An offer the store did not price shows no price at all rather than "0.00".
  if (IsReachable() && _prices && !currency.empty()) {
    // An event offer has a rate but no earlier price, so that is worked back: 7.50 at a rate of 25
    // gives 7.50 * 100 / 75 = 10.00. A discount arrives with the pack's own price text, which is
    // kept.
    discounted = PriceText(price) + " " + currency;
    // Without a discount there is no higher price to show; a rate of 100 or more has none either.
    if (fullPrice.empty() && rate > 0.f && rate < 100.f && price > 0.f)
      fullPrice = PriceText(price * 100.0f / (100.0f - rate)) + " " + currency;
  } else {
    fullPrice.clear();
  }
  // bonuses is a local of InitOffer, so the pointer handed to the view is valid only during this
  // call.
  if (OfferView* view = _instancedView.Get())
    view->InitOffer(storeId, iconName, description, discounted, fullPrice, rate, &bonuses, AtlasHolder.get(),
                    ItemDB.get());
}

// --- the window

void OfferMediator::Show() {
  static const std::optional<std::vector<PriceInfo>> kNoPrices;
  InitOfferPrices(InAppPurchases ? InAppPurchases->OfferPrices() : kNoPrices);
  OfferView* view = _instancedView.Get();
  if (!view) {
    engine::Log::Error("[OfferMediator] The offer window was not built: nothing to show");
    return;
  }
  view->GetNode().SetActive(true);
  if (HudMediator) {
    // Counted only when the HUD was really told, so that Hide can undo the same number of calls.
    HudMediator->SetCurrencyPanelState(true, &view->GetTransform(), true);
    ++_currencyPanelPushes;
  }
}

void OfferMediator::Hide() {
  if (OfferView* view = _instancedView.Get()) view->GetNode().SetActive(false);
  // Only the pushes of this window's shows: a hide without a show leaves the other windows' panel alone.
  for (; _currencyPanelPushes > 0; --_currencyPanelPushes)
    if (HudMediator) HudMediator->SetCurrencyPanelState(false, nullptr, true);
}

// --- the purchase

void OfferMediator::BuyCurrentOffer(std::string storeId) {
  if (!IsReachable()) {
    if (AllertHelper) AllertHelper->ShowSimpleAllert("SCRIPTABLE_TEXTDB_TEXT_CONNECTIONREQUIRED");
    return;
  }
  if (_purchaseInProgress) {
    engine::Log::Warning("Purchase already started");
    return;
  }
  if (!InAppPurchases) {
    engine::Log::Error("[OfferMediator] No purchase facade: nothing can be bought");
    return;
  }
  _purchaseInProgress = true;
  if (OfferView* view = _instancedView.Get()) view->SetDisableBuy(true);
  if (Loader) Loader->Show();
  // Before StartBuyingProduct, so that a completion raised inside that call is not missed.
  InAppPurchases->PurchaseProcessCompleted().Subscribe(
      engine::MakeDelegate(this, &OfferMediator::OnPurchaseProcessCompleted));
  bool started = false;
  try {
    started = InAppPurchases->StartBuyingProduct(storeId);
  } catch (const IAPException& e) {
    engine::Log::Error(std::string("[OfferMediator] The purchase could not start: ") + e.what());
  }
  // No completion follows a purchase the store never started: end the wait here.
  if (!started) {
    EndPurchaseWait();
    ShowPurchaseFailure();
  }
}

// Undoes the steps of BuyCurrentOffer. Leaving the subscription in place would let one completion
// be handled twice after the next purchase begins.
void OfferMediator::EndPurchaseWait() {
  if (InAppPurchases)
    InAppPurchases->PurchaseProcessCompleted().Unsubscribe(
        engine::MakeDelegate(this, &OfferMediator::OnPurchaseProcessCompleted));
  _purchaseInProgress = false;
  if (OfferView* view = _instancedView.Get()) view->SetDisableBuy(false);
  if (Loader) Loader->Hide();
}

void OfferMediator::ShowPurchaseFailure() {
  if (!AllertHelper) return;
  if (IsReachable())
    AllertHelper->ShowSimpleAllert("SCRIPTABLE_TEXTDB_TEXT_BUYINGFAILURE");
  else
    AllertHelper->ShowNoInternet();
}

void OfferMediator::OnPurchaseProcessCompleted(PurchaseResult result, std::string storeId) {
  // First for every result, so that button, loader and flag are released whatever follows.
  EndPurchaseWait();
  switch (result) {
    case PurchaseResult::Failed:
      if (AllertHelper) AllertHelper->ShowSimpleAllert("SCRIPTABLE_TEXTDB_TEXT_BUYINGFAILURE");
      engine::Log::Error("Purchase failed");
      break;
    case PurchaseResult::Cancelled: engine::Log::Info("Purchase cancelled"); break;
    case PurchaseResult::Succeeded:
      // StopShowOffer puts the entry in cooldown and SetOfferBought then overwrites that with
      // Bought. In the reverse order the purchase would end as a plain cooldown, and its timer
      // could bring the offer back.
      StopShowOffer(storeId);
      if (OfferModel) OfferModel->SetOfferBought(storeId);
      Hide();
      break;
  }
}

// --- debug

void OfferMediator::StartAllOffers() {
  const auto shorten = [](BaseOfferSetting& offer) {
    offer.OfferDuration = 30.f;
    offer.CoolDownDuration = 10.f;
  };
  for (EventOffer& offer : _eventOffer) shorten(offer);
  for (DiscountOffer& offer : _discountOffer) {
    shorten(offer);
    offer.HardCountShowOffer = 5000;
  }
  if (!OfferModel) return;
  if (const std::string showing = OfferModel->GetShowingOfferStoreId(); !showing.empty()) StopCooldownOffer(showing);
  // After this the first AddOffer for an id makes a fresh waiting entry instead of meeting one
  // that is bought or cooling down.
  OfferModel->ClearOfferQuery();
  OfferModel->UpdateDiscountPack("com.tolvo.glimmerhold.discount2gempack2");
  StartKitOffer(true);
  StartDecorOffer(true);
  StartCalendarOffer(true);
  StartDiscountOffer(app::CurrencyType::Hard, true);
}

}  // namespace online
