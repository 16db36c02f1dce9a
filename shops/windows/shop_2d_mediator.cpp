/*
 * Drives a shop window that lists either a showcase's wares for buying or the player's inventory
 * for selling. Show and ShowSellOnly set the mode and the showcase id, and OnDataUpdated draws
 * from that state; inventory and discount events arrive at the same method, so the list follows
 * the models. A tap leads through OnTransactionStarted and StartTransaction to the quantity
 * dialog, and its confirmation hands the deal to TradeModel. _transactionWare carries the offered
 * unit price from the start of a transaction to its confirmation.
 */
#include "shops/windows/shop_2d_mediator.h"

#include <limits>
#include <utility>

#include "app/items/item.h"
#include "app/items/item_component.h"
#include "app/localization/localization.h"
#include "engine/event_wiring.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/window_view.h"

namespace shops {
namespace {

// A key without a text is shown as it is, so a gap in the table is visible instead of leaving an
// empty label.
std::string ShopTableText(const char* key) { return app::Localization::Get(key).value_or(key); }

}  // namespace

// The services live as long as the container that destroys this mediator (in no set order), so only the
// view, a scene object that may outlive it, is let go of.
Shop2DMediator::~Shop2DMediator() {
  if (Shop2DView* view = _shop2DView.Get()) ListenToView(*view, false);
}

void Shop2DMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("CurrencyModel", CurrencyModel);
  d("AtlasHolder", AtlasHolder);
  d("ItemDB", ItemDB);
  d("PlayerItemsModel", PlayerItemsModel);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("DiscountModel", DiscountModel);
  d("ShowcaseModel", ShowcaseModel);
  d("TradeHelper", TradeHelper);
  d("ShopTransactionMediator", ShopTransactionMediator);
  d("TradeModel", TradeModel);
  d("AllertHelper", AllertHelper);
  d("HUDMediator", HUDMediator);
  d("QuestsModel", QuestsModel);
  d("GuiRoot", GuiRoot);
  core::di::Injectable::DeclareDependencies(d);
}

// Initialize and the destructor both go through here, so each connection made to the view is also
// taken back.
void Shop2DMediator::ListenToView(Shop2DView& view, bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using M = Shop2DMediator;
  wire(view.CloseButtonClicked, engine::MakeDelegate(this, &M::Hide));
  wire(view.SwitchShopModeButtonClicked, engine::MakeDelegate(this, &M::SwitchShopMode));
  wire(view.TransactionStarted, engine::MakeDelegate(this, &M::OnTransactionStarted));
}

// For the life of the process.
void Shop2DMediator::ListenToModels() {
  const engine::EventWiring wire(true);
  using M = Shop2DMediator;
  if (CurrencyModel) wire(CurrencyModel->MoneyUpdated, engine::MakeDelegate(this, &M::OnMoneyUpdated));
  if (DiscountModel) wire(DiscountModel->DataUpdated, engine::MakeDelegate(this, &M::OnDataUpdated));
  if (PlayerItemsModel)
    wire(PlayerItemsModel->Inventory().OnCollectionChanged(), engine::MakeDelegate(this, &M::OnDataUpdated));
}

void Shop2DMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<Shop2DView>(provider ? &provider->Shop2D : nullptr, &uiRoot, ui::GuiPanelID::Shop2D,
                                               "Shop2DMediator", "Shop2D");
  _shop2DView = built.view;
  if (Shop2DView* view = _shop2DView.Get()) {
    auto cell = provider ? provider->Shop2DWare.Value() : nullptr;
    if (!cell) engine::Log::Error("[Shop2DMediator] No cell template Shop2DWare");
    view->Initialize(cell);
    ListenToView(*view, true);
  }
  // The models are followed even when no view was built, because OnDataUpdated also refreshes the
  // currency in the HUD.
  ListenToModels();
  if (built.node) built.node->SetActive(false);
}

void Shop2DMediator::Show() {
  // Must be set before OnDataUpdated, which otherwise returns before it draws the list. The mode
  // flags are reset as well, so the window opens for buying however it was last left.
  _everShown = true;
  _isInBuyMode = true;
  _isSellModeOnly = false;
  _showcaseID = GuiRoot ? GuiRoot->StringTemp() : std::string();
  if (Shop2DView* view = _shop2DView.Get()) view->GetNode().SetActive(true);
  OnDataUpdated();
}

void Shop2DMediator::ShowSellOnly() {
  _everShown = true;
  // An empty id makes OnDataUpdated skip the discount values, and the sell list does not need one.
  // _isSellModeOnly then keeps SwitchShopMode from turning to a buy list that would have no
  // showcase.
  _showcaseID.clear();
  _isInBuyMode = false;
  _isSellModeOnly = true;
  if (Shop2DView* view = _shop2DView.Get()) view->GetNode().SetActive(true);
  OnDataUpdated();
}

void Shop2DMediator::Hide() {
  if (Shop2DView* view = _shop2DView.Get()) view->GetNode().SetActive(false);
}

void Shop2DMediator::OnDataUpdated() {
  // Comes before the early returns, so the HUD is current even if this window has never been
  // opened. After the first show, each call also rebuilds the list, whether the window is visible
  // or hidden.
  if (HUDMediator) HUDMediator->UpdateCurrency();
  // Before its first show the window lists no showcase: asking for the empty one would log on every change.
  if (!_everShown) return;
  Shop2DView* view = _shop2DView.Get();
  if (view && !_showcaseID.empty() && DiscountModel) {
    // The namespace is needed because the member DiscountModel hides the class of the same name
    // inside this method.
    const shops::DiscountModel& discounts = *DiscountModel;
    view->UpdateDiscountValues(discounts.GetCurrentDiscountPercent(_showcaseID),
                               discounts.GetNextDiscountPercent(_showcaseID), discounts.GetIfIsMaxLevel(_showcaseID),
                               discounts.GetCurrencySoftSpentTotal(_showcaseID),
                               discounts.GetLastCurrencySoftSpentRequirement(_showcaseID),
                               discounts.GetNextCurrencySoftSpentRequirement(_showcaseID));
  }
  BuildShowcase();
}

void Shop2DMediator::BuildShowcase() {
  Shop2DView* view = _shop2DView.Get();
  if (!view) return;
  view->SetDiscountPanelVisible(!_isSellModeOnly);
  view->SetShopModeLabel(ShopTableText(_isInBuyMode ? "SCRIPTABLE_TEXTDB_TEXT_BUYING" : "SCRIPTABLE_TEXTDB_TEXT_SELLING"));
  view->BuildGrid(_isInBuyMode ? BuyList() : SellList(), AtlasHolder.get());
}

// Fills in what buying and selling have in common. Price and quantity are left to the caller, and
// an id that ItemDB does not know keeps the default texture name and currency of ShopWare.
ShopWare Shop2DMediator::MakeWare(const std::string& id) const {
  ShopWare ware;
  ware.ID = id;
  if (TradeHelper) {
    ware.IsCollectable = TradeHelper->CheckIfIsCollectable(id);
    ware.Stars = TradeHelper->GetStars(id);
  }
  if (auto item = ItemDB ? ItemDB->GetById(id) : nullptr) {
    ware.TextureName = app::ItemExtensions::GetTextureName(*item);
    // The wallet a ware is checked against is the one it is charged to.
    if (const auto* tradable = item->GetComponent<app::Tradable>()) ware.CurrencyType = tradable->CurrencyType;
  }
  return ware;
}

std::vector<std::shared_ptr<ShopWare>> Shop2DMediator::BuyList() const {
  std::vector<std::shared_ptr<ShopWare>> wares;
  if (!ShowcaseModel) return wares;
  for (const auto& [id, count] : ShowcaseModel->GetWares(_showcaseID)) {
    if (TradeHelper && TradeHelper->IsLeagueReserved(id)) continue;
    auto ware = std::make_shared<ShopWare>(MakeWare(id));
    // This is the discounted price of one unit; OnTransactionConfirmed multiplies it by the
    // confirmed quantity.
    ware->Price = TradeHelper ? TradeHelper->GetDiscountedBuyPrice(_showcaseID, id) : 0;
    ware->Quantity = count;
    wares.push_back(std::move(ware));
  }
  return wares;
}

std::vector<std::shared_ptr<ShopWare>> Shop2DMediator::SellList() const {
  std::vector<std::shared_ptr<ShopWare>> wares;
  // Unlike the buy list, this one stays empty without TradeHelper, which decides what can be sold
  // and at what price.
  if (!PlayerItemsModel || !TradeHelper) return wares;
  app::ILimitedItemCollection& inventory = PlayerItemsModel->Inventory();
  for (const std::string& id : inventory.GetInventoryIdsExist()) {
    if (!TradeHelper->CheckIfIsSellable(id)) continue;
    auto ware = std::make_shared<ShopWare>(MakeWare(id));
    ware->Price = TradeHelper->GetSellPrice(id);
    ware->Quantity = inventory.GetQuantity(id);
    wares.push_back(std::move(ware));
  }
  return wares;
}

void Shop2DMediator::SwitchShopMode() {
  if (_isSellModeOnly) return;
  _isInBuyMode = !_isInBuyMode;
  BuildShowcase();
}

// One matching target in any collect quest is enough. Targets are matched by the group's name, not
// by item id, so each item of a wanted group counts as needed.
bool Shop2DMediator::QuestNeeds(const app::CollectibleGroup& group) const {
  if (!QuestsModel) return false;
  for (const auto& quest : QuestsModel->Quests()) {
    if (!quest || quest->GetQuestType() != progress::QuestType::Collect) continue;
    for (const auto& target : quest->GetCollectibleParams())
      if (target && std::string_view(target->CollectItemName) == group.Name) return true;
  }
  return false;
}

void Shop2DMediator::OnTransactionStarted(std::shared_ptr<ShopWare> ware) {
  if (!ware) return;
  if (_isInBuyMode) {
    StartTransaction(ware, ShopTransactionType::Buy);
    return;
  }
  // A sale needs the ware's group, because the quest check compares its name and the alert shows
  // its localized name; a ware without a group starts no sale.
  const app::CollectibleGroup* group = CollectableGroupsDB ? CollectableGroupsDB->GetByItemID(ware->ID) : nullptr;
  if (!group) return;
  if (AllertHelper && QuestNeeds(*group)) {
    // The answer may come after the mediator is gone, so the weak pointer is tested before this is
    // used. The callback holds the ware itself, which therefore survives a rebuild of the list
    // while the alert is open.
    AllertHelper->ShowSellQuestItemAlert(group->LocalizationNameKey, [this, alive = std::weak_ptr<bool>(alive_), ware] {
      if (alive.lock()) StartTransaction(ware, ShopTransactionType::Sell);
    });
    return;
  }
  StartTransaction(ware, ShopTransactionType::Sell);
}

// The dialog gets its own copy: a bank purchase may raise its quantity, while the cell keeps what it shows.
void Shop2DMediator::StartTransaction(const std::shared_ptr<ShopWare>& ware, ShopTransactionType type) {
  if (!ShopTransactionMediator) return;
  auto offered = std::make_shared<ShopWare>(*ware);
  const std::int32_t stock = ware->Quantity;
  // Only a purchase is limited by the wallet: with a stock of 5 and 3 affordable, the dialog is
  // offered 3, while a sale is offered all 5.
  if (type == ShopTransactionType::Buy && TradeHelper)
    offered->Quantity = TradeHelper->GetAffordableQuantity(stock, offered->Price, offered->CurrencyType);
  ShopTransactionMediator->StartTransaction(offered, stock, type, false, true, this);
  // Kept because the confirmation brings only the id, quantity and type, not the price that was
  // offered.
  _transactionWare = std::move(offered);
}

void Shop2DMediator::OnTransactionConfirmed(const std::string& itemID, std::int32_t quantity, ShopTransactionType type) {
  // Emptying the member first means that a ware serves one confirmation only, and that a
  // transaction started during the trade keeps its own.
  const std::shared_ptr<ShopWare> ware = std::exchange(_transactionWare, nullptr);
  if (!TradeModel) return;
  if (type == ShopTransactionType::Sell) {
    if (TradeModel->TrySell(itemID, quantity)) engine::Log::Info("Items was sold, start shop update logic!");
    return;
  }
  // Charged what the dialog showed: the discounted unit price of every unit.
  const std::int64_t total = ware ? static_cast<std::int64_t>(quantity) * ware->Price : 0;
  // The product is formed in 64 bits so that it can be compared before narrowing: 50,000 units at
  // 50,000 make 2,500,000,000, above the limit of 2,147,483,647, and are refused instead of
  // wrapping round.
  if (total > std::numeric_limits<std::int32_t>::max()) {
    engine::Log::Error("[Shop2DMediator] The purchase of " + itemID + " costs more than a wallet holds");
    return;
  }
  // A total of 0, as when no ware was kept, leaves the pricing to TradeModel. The two false
  // arguments ask for normal delivery and the ordinary currency.
  if (TradeModel->TryBuy(itemID, quantity, false, false, static_cast<std::int32_t>(total)))
    engine::Log::Info("Items was bought, start shop update logic!");
}

}  // namespace shops
