/*
 * Runs a visit to a walk-in shop: interiors and booths register themselves, EnterShop finds the
 * interior by id, renews levels and stock, dresses the booths and starts the entering sequence. A
 * tapped booth goes through the open visitor, whose event starts the quantity dialog; confirm,
 * cancel and iterate come back here and end the transaction. The flag _inside gates clicks and
 * camera glides, while _transactionOpen and _slotInTransactionId describe the running sale. A shop
 * that is not registered yet is remembered in two fields until it arrives or the teleport ends
 * without it. OnInjected has to come first, because it empties the registry and builds the enter
 * and exit controller.
 */
#include "shops/shops_manager.h"

#include <algorithm>

#include "core/enum_info.h"
#include "engine/delegate.h"
#include "engine/event_wiring.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/shader.h"
#include "shops/shop_3d.h"
#include "shops/shop_slot.h"

namespace shops {

namespace {

std::string ShopsManagerName(ShopID id) { return std::string(core::EnumName(id)); }

template <class List, class T>
bool ShopsManagerContains(const List& list, const T& item) {
  return std::any_of(list.begin(), list.end(), [&item](const auto& entry) { return entry.address == &item; });
}

}  // namespace

ShopsManager::~ShopsManager() = default;

void ShopsManager::DeclareDependencies(core::di::DependencySink& d) {
  d("FaderMediator", FaderMediator);
  d("PlayerModel", PlayerModel);
  d("Input3DCaster", Input3DCaster);
  d("CharacterControl", CharacterControl);
  d("Shop2DMediator", Shop2DMediator);
  d("ShopsModel", ShopsModel);
  d("ShopTransactionMediator", ShopTransactionMediator);
  d("ItemDb", ItemDb);
  d("TradeModel", TradeModel);
  d("ShopSlotsDb", ShopSlotsDb);
  d("GuiRoot", GuiRoot);
  d("Camera", Camera);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("ShopsSlotsModel", ShopsSlotsModel);
  d("HardShopMediator", HardShopMediator);
  d("HudMediator", HudMediator);
  d("RuntimeTimer", RuntimeTimer);
  d("SceneManager", SceneManager);
  d("PlayerSpawnModel", PlayerSpawnModel);
  d("ChargeToolsMediator", ChargeToolsMediator);
  d("GuiControlsManager", GuiControlsManager);
  d("ShopSlotsSetupController", ShopSlotsSetupController);
  d("ShopSlotsOpenController", ShopSlotsOpenController);
  d("ShopWaresAvailabilityController", ShopWaresAvailabilityController);
  d("WarningMediator", WarningMediator);
  d("SaveController", SaveController);
  Injectable::DeclareDependencies(d);
}

void ShopsManager::OnInjected() {
  // Anything registered before injection is dropped here, so shops and booths have to register
  // afterwards.
  _shops.clear();
  _shopSlots.clear();
  _enterExitController = std::make_unique<ShopEnterExitController>(FaderMediator, Input3DCaster, CharacterControl,
                                                                   PlayerSpawnModel, GuiControlsManager);
  // The neighbours wired below are optional: a missing one costs only its own event and leaves an
  // info line.
  const auto skipped = [](const char* neighbour) {
    engine::Log::Info(std::string("[ShopsManager] No ") + neighbour + "; not listening to it");
  };
  if (SceneManager) {
    SceneManager->OnTeleportStarted().Subscribe(engine::MakeDelegate(this, &ShopsManager::OnTeleportStarted));
    SceneManager->OnTeleportComplete().Subscribe(engine::MakeDelegate(this, &ShopsManager::OnTeleportComplete));
  } else {
    skipped("scene manager");
  }
  if (HudMediator)
    HudMediator->ShopExitButtonClicked.Subscribe(engine::MakeDelegate(this, &ShopsManager::OnExitClick));
  else
    skipped("HUD");
  if (HardShopMediator)
    HardShopMediator->Refresh.Subscribe(engine::MakeDelegate(this, &ShopsManager::OnHardShopRefreshed));
  else
    skipped("hard-currency shop");
  if (ChargeToolsMediator)
    ChargeToolsMediator->HardShopCalled.Subscribe(
        engine::MakeDelegate(this, &ShopsManager::HardShopCallWithSeasonConsumables));
  else
    skipped("charge window");
  // This event links a tap to the dialog. Without it _transactionOpen stays false and OnSlotClick
  // zooms straight out again.
  if (ShopSlotsOpenController)
    ShopSlotsOpenController->SlotOpened.Subscribe(engine::MakeDelegate(this, &ShopsManager::OnShopSlotOpened));
  else
    skipped("open visitor");
  if (ShopsModel)
    ShopsModel->ShopUpgradeComplete().Subscribe(engine::MakeDelegate(this, &ShopsManager::OnShopUpgradeComplete));
  else
    skipped("shops model");
}

core::DateTime ShopsManager::Now() const {
  return CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DeviceClock::UtcNow();
}

// --- registry

void ShopsManager::ListenToShop(Shop3D& shop, bool subscribe) {
  // One list serves both directions, so an event added here is connected on registering and
  // disconnected on unregistering.
  const engine::EventWiring wire(subscribe);
  wire(shop.SlotClicked, engine::MakeDelegate(this, &ShopsManager::OnSlotClick));
  wire(shop.SellClicked, engine::MakeDelegate(this, &ShopsManager::OnSellClick));
  wire(shop.HardShopClicked, engine::MakeDelegate(this, &ShopsManager::OnHardShopClick));
}

bool ShopsManager::RegisterShop(Shop3D& shop) {
  // A second interior of the same shop would never be entered: the first one found wins.
  if (ShopsManagerContains(_shops, shop) || FindShop(shop.ShopID())) {
    engine::Log::Error("Can't registed shop with ID=" + ShopsManagerName(shop.ShopID()) +
                       " because it's already registered!");
    return false;
  }
  _shops.push_back({&shop, engine::Ref<Shop3D>::FromThis(&shop)});
  ListenToShop(shop, true);
  return true;
}

void ShopsManager::UnregisterShop(Shop3D& shop) {
  // A shop that RegisterShop refused also ends here when it unregisters, which leaves the entry
  // and the events of the accepted shop untouched.
  if (!ShopsManagerContains(_shops, shop)) {
    engine::Log::Error("Can't unregisted shop with ID=" + ShopsManagerName(shop.ShopID()) +
                       " because it's not registered!");
    return;
  }
  std::erase_if(_shops, [&shop](const auto& entry) { return entry.address == &shop; });
  ListenToShop(shop, false);
}

void ShopsManager::RegisterShopSlot(ShopSlot& slot) {
  // Only the same object is refused. A second booth with an equal slot id is stored too, and
  // FindSlot then returns the live one that registered first.
  if (ShopsManagerContains(_shopSlots, slot)) {
    engine::Log::Error("Can't registed shop slot with ID=" + std::to_string(slot.SlotID()) +
                       " because it's already registered!");
    return;
  }
  _shopSlots.push_back({&slot, engine::Ref<ShopSlot>::FromThis(&slot)});
}

void ShopsManager::UnregisterShopSlot(ShopSlot& slot) {
  if (!ShopsManagerContains(_shopSlots, slot)) {
    engine::Log::Error("Can't unregisted shop slot with ID=" + std::to_string(slot.SlotID()) +
                       " because it's not registered!");
    return;
  }
  std::erase_if(_shopSlots, [&slot](const auto& entry) { return entry.address == &slot; });
}

// Completes a visit that EnterShop had to postpone. Shops nobody waits for pass through without
// effect.
void ShopsManager::OnFinishShopRegistration(Shop3D& shop) {
  if (!_teleportToShopAfterRegistration || shop.ShopID() != _teleportToShopIdCache) return;
  // Cleared before EnterShop, which sets the flag again if it cannot find the shop; clearing it
  // afterwards would lose that request.
  _teleportToShopAfterRegistration = false;
  EnterShop(shop.ShopID(), false);
}

Shop3D* ShopsManager::FindShop(ShopID shopID) const {
  // An entry whose object is gone gives a null handle and is passed over, so a stale entry is
  // never returned.
  for (const auto& entry : _shops)
    if (Shop3D* shop = entry.ref.Get(); shop && shop->ShopID() == shopID) return shop;
  return nullptr;
}

ShopSlot* ShopsManager::FindSlot(std::int32_t slotId) const {
  for (const auto& entry : _shopSlots)
    if (ShopSlot* slot = entry.ref.Get(); slot && slot->SlotID() == slotId) return slot;
  return nullptr;
}

// Null entries in the list are skipped. The result stays owned by ShopSlotsDb and must not be
// deleted.
const BaseShopSlotDefinition* ShopsManager::FindDefinition(std::int32_t slotId) const {
  if (!ShopSlotsDb) return nullptr;
  for (const auto& definition : ShopSlotsDb->ShopSlots())
    if (definition && definition->SlotID() == slotId) return definition.get();
  return nullptr;
}

Shop3D* ShopsManager::ActiveShop() const { return _activeShop.Get(); }

std::optional<ShopID> ShopsManager::ActiveShopId() const {
  // Empty before the first visit and once the interior is destroyed, which can happen while
  // _inside is still true; callers have to check both.
  if (Shop3D* shop = _activeShop.Get()) return shop->ShopID();
  return std::nullopt;
}

// --- entering

void ShopsManager::EnterShop(ShopID shopID, bool spawnNearShop) {
  Shop3D* shop = FindShop(shopID);
  if (!shop) {
    engine::Log::Error("Can't find shop with ID=" + ShopsManagerName(shopID) + " in registered shops!");
    // The request is noted before LoadScene, so that teleport events raised by the load already
    // find it pending.
    _teleportToShopAfterRegistration = true;
    _teleportToShopIdCache = shopID;
    if (SceneManager) SceneManager->LoadScene(app::Teleport::TELEPORT_CITY, MainShopTeleportName);
    return;
  }
  // Listeners run before _activeShop and _inside change: ActiveShopId still gives the previous
  // shop at this point, so they should use the id they are handed.
  onShopEnter_.Raise(shopID);
  engine::Shader::SetGlobalFloat(kOutlineEnabled, 1.f);
  // Has to precede the stock refresh, because RefreshToolSlotsIfRequired takes its shop from
  // ActiveShopId.
  _activeShop = engine::Ref<Shop3D>::FromThis(shop);
  _inside = true;
  std::int32_t level = 0;
  if (ShopsModel) {
    // Purchases only add to the invested total, so a level earned on an earlier visit is granted
    // here. It must come before GetShopLevel and before the booths are enabled, as both depend on
    // the level.
    ShopsModel->UpdateShopLevelIfRequired(shopID);
    level = ShopsModel->GetShopLevel(shopID);
  }
  engine::Node* heroine = PlayerModel ? PlayerModel->GetCharacterPrefab(PlayerModel->Character(),
                                                                        world::CharacterPlace::Shop)
                                      : nullptr;
  // Without a figure only Shop3D::Enter is skipped; booths, HUD and camera sequence still follow.
  if (heroine)
    shop->Enter(*heroine, level);
  else
    engine::Log::Error("[ShopsManager] No shop figure of the heroine; " + ShopsManagerName(shopID) + " shows none");
  // Stock is renewed before SetupSlot runs below, so the booths are dressed after their sold-out
  // marks and wares are up to date.
  RefreshToolSlotsIfRequired();
  RefreshDecorSlotsIfRequired(shopID);
  HideUndefinedSlots(*shop);
  if (ShopSlotsDb)
    for (std::int32_t id : ShopSlotsDb->GetSlotIDsByShopId(shopID)) SetupSlot(id);
  if (RuntimeTimer) RuntimeTimer->Invoke(engine::MakeDelegate(this, &ShopsManager::ShowShopHud), kHudDelay);
  if (_enterExitController) _enterExitController->RunEnterSequence(Camera.Get(), shop->ShopCamera(), spawnNearShop);
}

// Switches off booths that stand in the interior but have no definition. They could not sell
// anything, since OnSlotClick needs the definition to open them.
void ShopsManager::HideUndefinedSlots(const Shop3D& shop) const {
  for (const auto& ref : shop.Slots()) {
    ShopSlot* slot = ref.Get();
    if (!slot || FindDefinition(slot->SlotID())) continue;
    engine::Log::Error("Can't find shop slot with ID= " + std::to_string(slot->SlotID()));
    slot->IsActive(false);
    slot->SetSlotIsEnabled(false);
  }
}

void ShopsManager::ShowShopHud() {
  // A delayed call that arrives after the visit ended must not bring the shop HUD back.
  if (!_inside) return;
  _hudShown = true;
  if (!HudMediator) return;
  HudMediator->SetShopExitButtonState(true);
  HudMediator->SetCurrencyPanelState(true, nullptr, true);
}

// Pops the currency panel only when the one-second call pushed it.
void ShopsManager::HideShopHud() {
  // Leaving 0.4 s after entering cancels the call due at 1 s; _hudShown is then still false, so no
  // currency panel is popped that was never pushed.
  if (RuntimeTimer) RuntimeTimer->Cancel(engine::MakeDelegate(this, &ShopsManager::ShowShopHud));
  if (HudMediator) HudMediator->SetShopExitButtonState(false);
  if (_hudShown && HudMediator) HudMediator->SetCurrencyPanelState(false, nullptr, true);
  _hudShown = false;
}

// --- daily stock

void ShopsManager::RefreshToolSlotsIfRequired() {
  const auto shop = ActiveShopId();
  if (!shop || !ShopSlotsDb || !ShopsSlotsModel) return;
  const core::DateTime now = Now();
  for (std::int32_t id : ShopSlotsDb->GetSlotIDsByShopId(*shop)) {
    const BaseShopSlotDefinition* definition = FindDefinition(id);
    if (!definition || definition->SlotType() != ShopSlotType::Tool) continue;
    if (!CheckIfSlotIsEnabled(id)) break;
    const ToolShopSlotState* state = ShopsSlotsModel->GetToolShopSlotState(id);
    // A booth is due once its timestamp is reached: with a timestamp of 06:00 it is skipped at
    // 05:59 and renewed at exactly 06:00.
    if (!state || state->RefreshTimestamp > now) continue;
    ShopsSlotsModel->UpdateSlotRefreshTimestamp(id);
    ShopsSlotsModel->SetSlotSoldOut(id, false);
  }
}

// Renews the enabled Decor booths of one shop. With ignoreTimestamps set, booths that are not due
// are renewed as well, but disabled ones and those without a state are still left out.
void ShopsManager::RefreshDecorSlots(ShopID shopID, bool ignoreTimestamps) {
  if (!ShopSlotsDb || !ShopsSlotsModel || !ShopWaresAvailabilityController) return;
  const core::DateTime now = Now();
  for (std::int32_t id : ShopSlotsDb->GetSlotIDsByShopId(shopID)) {
    const BaseShopSlotDefinition* definition = FindDefinition(id);
    if (!definition || definition->SlotType() != ShopSlotType::Decor || !CheckIfSlotIsEnabled(id)) continue;
    const DecorShopSlotState* state = ShopsSlotsModel->GetDecorShopSlotState(id);
    if (!state || (!ignoreTimestamps && state->RefreshTimestamp > now)) continue;
    ShopsSlotsModel->UpdateSlotRefreshTimestamp(id);
    ShopsSlotsModel->SetSlotSoldOut(id, false);
    // The definition chooses the ware with the help of the availability controller; the result is
    // stored in the slot state, not shown on the booth here.
    ShopsSlotsModel->SetDecorSlotWare(id, definition->AcceptGetWare(*ShopWaresAvailabilityController));
  }
}

void ShopsManager::RefreshDecorSlotsIfRequired(ShopID shopID) { RefreshDecorSlots(shopID, false); }

void ShopsManager::DEBUG_RefreshShopSlots() {
  RefreshDecorSlots(ShopID::Photo, true);
  RefreshDecorSlots(ShopID::Garden, true);
}

// A missing definition or model counts as disabled. The minimum is inclusive: a booth with
// MinimalShopLevel 2 is closed at level 1 and open at level 2.
bool ShopsManager::CheckIfSlotIsEnabled(std::int32_t slotId) const {
  const BaseShopSlotDefinition* definition = FindDefinition(slotId);
  if (!definition || !ShopsModel) return false;
  return ShopsModel->GetShopLevel(definition->GetShopID()) >= definition->MinimalShopLevel();
}

void ShopsManager::SetupSlot(std::int32_t slotId) {
  ShopSlot* slot = FindSlot(slotId);
  if (!slot) {
    engine::Log::Error("Can't find slot with ID=" + std::to_string(slotId) + " in registered slots list!");
    return;
  }
  // A booth above the shop's level is disabled and not dressed, so the setup controller only sees
  // enabled ones.
  if (!CheckIfSlotIsEnabled(slotId)) {
    slot->SetSlotIsEnabled(false);
    return;
  }
  slot->SetSlotIsEnabled(true);
  if (const BaseShopSlotDefinition* definition = FindDefinition(slotId); definition && ShopSlotsSetupController)
    definition->AcceptSetup(slot, *ShopSlotsSetupController);
}

// --- buying at a booth

void ShopsManager::OnSlotClick(std::int32_t slotId) {
  if (!_inside) return;
  const BaseShopSlotDefinition* definition = FindDefinition(slotId);
  if (!definition) {
    engine::Log::Error("Can't find shop slot with ID= " + std::to_string(slotId));
    ZoomOut();
    return;
  }
  // The visitor answers through SlotOpened, and OnShopSlotOpened then sets _transactionOpen. The
  // test below reads that flag at once, so the event has to be raised before AcceptOpen returns.
  if (ShopSlotsOpenController) definition->AcceptOpen(*ShopSlotsOpenController);
  // An open step that found nothing to sell has said why; the camera must not stay at the booth.
  if (!_transactionOpen) ZoomOut();
  OnSlotSelected.Raise(definition->SlotType());
}

void ShopsManager::OnShopSlotOpened(std::int32_t slotId, std::shared_ptr<ShopWare> ware, std::int32_t quantity) {
  if (!_inside || !ShopTransactionMediator) return;
  // Id and flag are set before the dialog starts, because its callbacks to this owner rely on
  // them.
  _slotInTransactionId = slotId;
  _transactionOpen = true;
  Shop3D* shop = _activeShop.Get();
  // Stepping to another booth needs at least two active ones; with a single booth the dialog gets
  // no iteration.
  const bool iterationEnabled = shop && shop->GetActiveShopSlotsCount() > 1;
  ShopTransactionMediator->StartTransaction(std::move(ware), quantity, ShopTransactionType::Buy, iterationEnabled,
                                            false, this);
}

void ShopsManager::OnTransactionConfirmed(const std::string& itemID, std::int32_t quantity, ShopTransactionType type) {
  // TryBuy stands last, so no purchase is attempted for another transaction type. If it fails,
  // nothing is invested or marked, yet the transaction is still closed below.
  if (type == ShopTransactionType::Buy && TradeModel && TradeModel->TryBuy(itemID, quantity, true, false, 0)) {
    MakeInvestment(itemID, quantity);
    // Needs _slotInTransactionId, so it has to run before DisposeTransaction resets the id to -1.
    UpdateSlotAfterTransaction();
    // The sold-out mark and the investment are kept before the player sees the booth empty.
    if (SaveController) SaveController->SaveGame();
  }
  DisposeTransaction();
  ZoomOut();
}

void ShopsManager::OnTransactionCancelled() {
  DisposeTransaction();
  ZoomOut();
}

void ShopsManager::Iterate(bool left) {
  // Copied because DisposeTransaction resets the id, while the search for the neighbour starts
  // from this booth. Disposing first also keeps a transaction opened by the selection from being
  // wiped.
  const std::int32_t current = _slotInTransactionId;
  DisposeTransaction();
  if (Shop3D* shop = _activeShop.Get(); shop && _inside) shop->SelectNextActiveSlotIfAvailable(current, left);
}

void ShopsManager::OnIterateLeft() { Iterate(true); }

void ShopsManager::OnIterateRight() { Iterate(false); }

// Books price times quantity for the active shop in the item's own currency; ShopsModel converts
// it. Any failure here leaves the finished purchase as it is and only skips the investment.
void ShopsManager::MakeInvestment(const std::string& itemId, std::int32_t quantity) {
  auto item = ItemDb ? ItemDb->GetById(itemId) : nullptr;
  if (!item || item->Id.empty()) {
    engine::Log::Error("Can't find item with ID=" + itemId + " in items database!");
    return;
  }
  const auto* tradable = item->GetComponent<app::Tradable>();
  if (!tradable) {
    engine::Log::Error("Item with ID=" + itemId + " is not tradable!");
    return;
  }
  const auto shop = ActiveShopId();
  if (!shop || !ShopsModel) return;
  // Multiplied in 64 bits and then clamped: 3,000,000 pieces at 1,000 make 3,000,000,000, which is
  // booked as 2,147,483,647. A price of 0 gives 0, which InvestCurrency refuses with an error
  // line.
  const std::int64_t amount = static_cast<std::int64_t>(quantity) * tradable->Price;
  ShopsModel->InvestCurrency(*shop, static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, INT32_MAX)),
                             tradable->CurrencyType);
}

void ShopsManager::UpdateSlotAfterTransaction() {
  ShopSlot* slot = FindSlot(_slotInTransactionId);
  if (!slot) {
    engine::Log::Error("Can't find slot with ID=" + std::to_string(_slotInTransactionId) +
                       " in registered slots after transaction finished!");
    return;
  }
  if (ShopsSlotsModel) {
    ShopsSlotsModel->SetSlotSoldOut(_slotInTransactionId, true);
    ShopsSlotsModel->SetDecorSlotWare(_slotInTransactionId, "");
  }
  const BaseShopSlotDefinition* definition = FindDefinition(_slotInTransactionId);
  // An Infinite booth keeps its model and stays active. A booth of another type, or one without a
  // definition, is emptied and switched off.
  if (definition && definition->SlotType() == ShopSlotType::Infinite) return;
  slot->DestroyWareModel();
  slot->IsActive(false);
}

// Only forgets the transaction; it does not close the dialog. The id -1 stands for no booth.
void ShopsManager::DisposeTransaction() {
  _slotInTransactionId = -1;
  _transactionOpen = false;
}

void ShopsManager::ZoomOut() {
  if (Shop3D* shop = _activeShop.Get(); shop && _inside) shop->CameraZoomOut();
}

// --- leaving and the other shop actions

void ShopsManager::OnExitClick() {
  // Leave clears _inside at once, so a second click during the exit sequence does nothing.
  if (!_inside) return;
  Leave(false);
}

void ShopsManager::Leave(bool byTeleport) {
  Shop3D* shop = _activeShop.Get();
  const std::optional<ShopID> id = ActiveShopId();
  // Cleared before the steps below, so callbacks they trigger see the visit as over. _activeShop
  // is kept, which is why ActiveShopId can still answer after leaving.
  _inside = false;
  engine::Shader::SetGlobalFloat(kOutlineEnabled, 0.f);
  HideShopHud();
  // The dialog's cancel comes back to this owner, which is no longer inside: no glide.
  if (_transactionOpen && ShopTransactionMediator) ShopTransactionMediator->Hide();
  DisposeTransaction();
  if (shop) shop->StopCameraAtOverview();
  if (_enterExitController) {
    engine::Camera* shopCamera = shop ? shop->ShopCamera() : nullptr;
    // A starting teleport takes the immediate way out; only the exit button plays the sequence.
    if (byTeleport)
      _enterExitController->LeaveAtOnce(Camera.Get(), shopCamera);
    else
      _enterExitController->RunExitSequence(Camera.Get(), shopCamera);
  }
  // Raised last, when HUD, dialog and visit flags are already reset. If the interior was gone on
  // entry to this method there is no id, and no event.
  if (id) onShopExited_.Raise(*id);
}

void ShopsManager::OnTeleportStarted(app::Teleport to) {
  engine::Shader::SetGlobalFloat(kOutlineEnabled, 0.f);
  // A teleport to another place gives up the waiting visit; the one to the city is the trip
  // EnterShop asked for, so the request survives it.
  if (_teleportToShopAfterRegistration && to != app::Teleport::TELEPORT_CITY) _teleportToShopAfterRegistration = false;
  if (_inside) Leave(true);
}

void ShopsManager::OnTeleportComplete(app::Teleport at) {
  if (!_teleportToShopAfterRegistration) return;
  if (at != app::Teleport::TELEPORT_CITY) {
    _teleportToShopAfterRegistration = false;
    return;
  }
  // The city's shops register when they start, after this; look once they had their frame.
  if (RuntimeTimer) RuntimeTimer->Invoke(engine::MakeDelegate(this, &ShopsManager::CheckWaitingShopArrived), 0.f);
}

void ShopsManager::CheckWaitingShopArrived() {
  // If the shop registered in the meantime, OnFinishShopRegistration has cleared the flag and
  // nothing is left to do. Otherwise the request is dropped, so a shop registering later does not
  // pull the player in.
  if (!_teleportToShopAfterRegistration) return;
  _teleportToShopAfterRegistration = false;
  engine::Log::Warning("Shop " + ShopsManagerName(_teleportToShopIdCache) + " is not in this location");
}

void ShopsManager::OnSellClick() {
  if (_inside && Shop2DMediator) Shop2DMediator->ShowSellOnly();
}

void ShopsManager::ShowHardShop(int page) {
  // The page is stored before Show, so it is in place when the window opens.
  if (GuiRoot) GuiRoot->IntTemp(page);
  if (HardShopMediator) HardShopMediator->Show();
}

void ShopsManager::OnHardShopClick() {
  if (!_inside) return;
  // The numeric value of the shop id doubles as the page number.
  if (const auto id = ActiveShopId()) ShowHardShop(core::ToInt(*id));
}

// Unlike the click inside a shop, this does not test _inside: the charge window can call it from
// anywhere.
void ShopsManager::HardShopCallWithSeasonConsumables() { ShowHardShop(core::ToInt(ShopID::SeasonConsumable)); }

void ShopsManager::OpenChargeForGemPanel() { ShowHardShop(core::ToInt(ShopID::Main)); }

void ShopsManager::OnHardShopRefreshed() {
  // Depends on the interior still existing, not on the player being inside.
  if (Shop3D* shop = _activeShop.Get()) shop->RefreshBooth();
}

void ShopsManager::OnShopUpgradeComplete(ShopID /*shopID*/) {
  if (WarningMediator) WarningMediator->ShowSimpleAllert(kUpgradeCompleteKey);
}

}  // namespace shops
