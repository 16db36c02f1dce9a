/*
 * Joins the inventory window's view to the models behind it. Initialize builds the view and
 * subscribes to it and to the models, and Show refreshes the label, the grid and the slots. Toggle
 * events rebuild the grid, while a purchase of slots or capacity first goes through a spend alert,
 * whose callback does the buying. The purchase code does not redraw anything itself: the changes
 * come back through CollectionUpdate and IncreaseSuccess.
 */
#include "ui/inventory/inventory_mediator.h"

#include <string>

#include "engine/event_wiring.h"
#include "engine/log.h"
#include "progress/show_reward.h"
#include "ui/window_view.h"

namespace ui {

using app::CollectibleGroupType;
using collecting::BatterySlotType;

// The services live as long as the container that destroys this mediator (in no set order), so only the view,
// a scene object that may outlive it, is let go of.
InventoryMediator::~InventoryMediator() {
  if (_inventoryView.Get()) Listen(false);
}

void InventoryMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("AtlasList", AtlasList);
  d("ItemDb", ItemDb);
  d("CollectableGroupsDb", CollectableGroupsDb);
  d("TradeHelper", TradeHelper);
  d("PlayerItemsModel", PlayerItemsModel);
  d("InventoryIncresable", InventoryIncresable);
  d("AllertHelper", AllertHelper);
  d("HudMediator", HudMediator);
  d("ChargeToolsModel", ChargeToolsModel);
  d("BatteryLimitedCollection", BatteryLimitedCollection);
  d("GuiRoot", GuiRoot);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

void InventoryMediator::Listen(bool subscribe) {
  InventoryViewNew* view = _inventoryView.Get();
  // The flag lets a repeated call do nothing, so that each handler is wired once and one tap runs
  // it once.
  if (!view || _listening == subscribe) return;
  _listening = subscribe;
  // One list serves both directions: the flag given to the wiring decides whether the lines below
  // subscribe or unsubscribe, so a handler added here is also released in the destructor.
  const engine::EventWiring wire(subscribe);
  using M = InventoryMediator;
  wire(view->CloseButtonClicked, engine::MakeDelegate(this, &M::Hide));
  wire(view->SellButtonClicked, engine::MakeDelegate(this, &M::OnSellButtonClick));
  wire(view->IncreaseButtonClicked, engine::MakeDelegate(this, &M::OnIncreaseButtonClick));
  wire(view->SoftSlotClicked, engine::MakeDelegate(this, &M::OpenSoftSlots));
  wire(view->HardSlotClicked, engine::MakeDelegate(this, &M::OpenHardSlots));
  wire(view->StartKitClicked, engine::MakeDelegate(this, &M::OnStartKitClick));
  wire(view->OnFamiliarToggleClicked, engine::MakeDelegate(this, &M::OnFamiliarToggleClicked));
  wire(view->OnPlantToggleClicked, engine::MakeDelegate(this, &M::OnPlantToggleClicked));
}

void InventoryMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = BuildWindowView<InventoryViewNew>(provider ? &provider->Inventory : nullptr, &uiRoot,
                                                 GuiPanelID::Inventory, "InventoryMediator", "Inventory");
  _inventoryView = built.view;
  if (InventoryViewNew* view = _inventoryView.Get()) {
    auto card = provider ? provider->InventoryItem.Value() : nullptr;
    if (!card) engine::Log::Error("[InventoryMediator] No card template InventoryItem");
    // A null card template is still handed on: BuildGrid then makes no cards, while the label and
    // the battery slots go on working.
    view->Initialize(card, BatteryLimitedCollection);
    Listen(true);
  }
  // Both model subscriptions are made even when no view was built, as their handlers test the view
  // and return. They also run while the window is hidden. Nothing guards them against a second
  // Initialize, so it has to be called once.
  if (BatteryLimitedCollection)
    BatteryLimitedCollection->CollectionUpdate.Subscribe(
        engine::MakeDelegate(this, &InventoryMediator::OnCollectionUpdate));
  if (PlayerItemsModel)
    PlayerItemsModel->IncreaseSuccess().Subscribe(engine::MakeDelegate(this, &InventoryMediator::UpdateStacksValues));
  if (built.node) built.node->SetActive(false);
}

void InventoryMediator::Show() {
  InventoryViewNew* view = _inventoryView.Get();
  if (!view) {
    engine::Log::Error("[InventoryMediator] The window was not built: nothing to show");
    return;
  }
  view->GetNode().SetActive(true);
  UpdateStacksValues(PlayerItemsModel ? PlayerItemsModel->Inventory().Capacity() : 0);
  // Needed besides HighlightToggle below: when the familiars toggle is already on, switching it on
  // reports nothing, and this call alone fills the grid.
  BuildInventory(CollectibleGroupType::Familiars);
  // From the plants view the familiars toggle reports its switch-on, which builds the grid once more.
  view->HighlightToggle(CollectibleGroupType::Familiars);
  view->EnableSellButton(true);
  // Hide pops what is pushed here, so whatever closes the window has to go through Hide rather
  // than switch the node off itself.
  if (HudMediator) HudMediator->SetCurrencyPanelState(true, &view->GetNode().GetTransform(), true);
  if (BatteryLimitedCollection) BatteryLimitedCollection->OpenExtraSlots();
}

// Only a window that is open gives the currency panel back: the panel's stack pops once per call and does
// not know who pushed, so the start-up hide of every window would take a push that another window made.
void InventoryMediator::Hide() {
  InventoryViewNew* view = _inventoryView.Get();
  if (!view) return;
  // Read before the node is switched off; afterwards it would be false for an open window too, and
  // the currency panel would stay pushed.
  const bool wasOpen = view->GetNode().ActiveSelf();
  view->GetNode().SetActive(false);
  if (wasOpen && HudMediator) HudMediator->SetCurrencyPanelState(false, nullptr, true);
}

// Takes the capacity as an argument because it is also the handler of IncreaseSuccess; the stack
// count is read afresh from the model.
void InventoryMediator::UpdateStacksValues(std::int32_t newCapacity) {
  InventoryViewNew* view = _inventoryView.Get();
  if (!view) return;
  view->UpdateStacksValues(PlayerItemsModel ? PlayerItemsModel->Inventory().StacksCount() : 0, newCapacity);
}

std::vector<InventoryItem> InventoryMediator::Items(CollectibleGroupType groupType) const {
  std::vector<InventoryItem> items;
  if (!PlayerItemsModel) return items;
  app::ILimitedItemCollection& inventory = PlayerItemsModel->Inventory();
  for (const std::string& id : inventory.GetInventoryIdsExist()) {
    // An item without a group counts as no plant, so Familiars keeps it and Plants drops it. With
    // one familiar, one plant and one ungrouped ware held, Familiars gives two cards, Plants one
    // and any other value three.
    const app::CollectibleGroup* group = CollectableGroupsDb ? CollectableGroupsDb->GetByItemID(id) : nullptr;
    const bool isPlant = group && group->GroupType == CollectibleGroupType::Plants;
    if (groupType == CollectibleGroupType::Familiars && isPlant) continue;
    if (groupType == CollectibleGroupType::Plants && !isPlant) continue;
    InventoryItem item;
    item.ID = id;
    if (group) item.CollectibleGroupType = group->GroupType;
    item.Stars = TradeHelper ? TradeHelper->GetStars(id) : 0;
    item.Quantity = inventory.GetQuantity(id);
    item.IsCollectable = TradeHelper && TradeHelper->CheckIfIsCollectable(id);
    // An id the catalogue does not know still gets its card, only without a texture name.
    if (ItemDb)
      if (auto catalogued = ItemDb->GetById(id)) item.TextureName = app::ItemExtensions::GetTextureName(*catalogued);
    items.push_back(std::move(item));
  }
  return items;
}

// The view reads these raw pointers during the call and does not keep them, so they need to stay
// valid only that long.
std::vector<collecting::Battery*> InventoryMediator::Batteries() const {
  return ChargeToolsModel ? ChargeToolsModel->GetBatteries() : std::vector<collecting::Battery*>{};
}

void InventoryMediator::BuildInventory(CollectibleGroupType groupType) {
  InventoryViewNew* view = _inventoryView.Get();
  if (!view) return;
  view->BuildGrid(Items(groupType), AtlasList, Batteries());
}

// Redraws the slots alone, with the atlas the view kept from its last BuildGrid; the cards stay as
// they are.
void InventoryMediator::OnCollectionUpdate() {
  if (InventoryViewNew* view = _inventoryView.Get()) view->BuildBatterySlots(Batteries());
}

void InventoryMediator::OpenSoftSlots() { OpenSlots(BatterySlotType::Soft); }
void InventoryMediator::OpenHardSlots() { OpenSlots(BatterySlotType::Hard); }

// Quotes the price and leaves the buying to the callback, which gets the type but not the price.
// Soft slots are quoted in soft currency, and a type other than Soft in hard currency. The
// callback holds `this`, so the mediator must still exist when it runs.
void InventoryMediator::OpenSlots(BatterySlotType type) {
  if (!AllertHelper || !BatteryLimitedCollection) return;
  const std::int32_t price = BatteryLimitedCollection->GetSlotOpenPrice(type);
  const auto currency = type == BatterySlotType::Soft ? app::CurrencyType::Soft : app::CurrencyType::Hard;
  AllertHelper->ShowSpendCurrencyAlert(currency, price, [this, type] { BySlots(type); });
}

void InventoryMediator::BySlots(BatterySlotType type) {
  // BuySlots has to stand first: when it returns false, the test stops there and UnlockSlot is not
  // reached.
  if (BatteryLimitedCollection && BatteryLimitedCollection->BuySlots(type))
    BatteryLimitedCollection->UnlockSlot(type, 1);
}

void InventoryMediator::OnStartKitClick() {
  online::IOfferMediator* offers = _offerMediator.Get(Container.get());
  if (!offers) return;
  // Set before the panel is shown, so the flag is already in place when the offer opens.
  offers->SetForceShowStartOffer(true);
  if (GuiRoot) GuiRoot->Show(GuiPanelID::Offer);
}

void InventoryMediator::OnIncreaseButtonClick() {
  if (!AllertHelper || !InventoryIncresable) return;
  const std::int32_t price = InventoryIncresable->GetIncreaseInventoryPrice();
  AllertHelper->ShowSpendCurrencyAlert(app::CurrencyType::Hard, price, [this] { IncreaseCapacity(); });
}

void InventoryMediator::IncreaseCapacity() {
  if (!PlayerItemsModel) return;
  // Success is judged by comparing the capacity before and after the call. If 40 becomes 48, the
  // reward for 8 stacks is shown; if it is still 40, nothing was granted and nothing is shown.
  const std::int32_t before = PlayerItemsModel->Inventory().Capacity();
  // A waiting card is not collected from here.
  PlayerItemsModel->IncreaseInventoryCapacity(kIncreaseStep, true, false);
  if (PlayerItemsModel->Inventory().Capacity() != before) ShowReward({{"IncreaseInventory", kIncreaseStep}});
}

void InventoryMediator::ShowReward(const core::OrderedMap<std::string, std::int32_t>& rewards) {
  progress::ShowReward(_rewardMediator.Get(Container.get()), rewards);
}

void InventoryMediator::OnSellButtonClick() {
  // Without the shop the window stays: closing it would lead nowhere.
  shops::IShop2DMediator* shop = _shop2DMediator.Get(Container.get());
  if (!shop) return;
  shop->ShowSellOnly();
  Hide();
}

// Choosing one toggle switches the other off, and both report. Acting only on the switch-on keeps
// the report of the toggle being left from rebuilding the grid with the wrong group.
void InventoryMediator::OnFamiliarToggleClicked(bool state) {
  if (state) BuildInventory(CollectibleGroupType::Familiars);
}

void InventoryMediator::OnPlantToggleClicked(bool state) {
  if (state) BuildInventory(CollectibleGroupType::Plants);
}

}  // namespace ui
