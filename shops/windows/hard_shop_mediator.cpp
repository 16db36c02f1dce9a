/*
 * Maps the shop number read at Show to one decoration kind and lists the items of that kind whose
 * remaining quantity is above zero. Initialize comes first: it builds the view and gathers the
 * donatable decorations once, while BuildShowcase filters, prices and counts them anew on each
 * call. A tap travels from the view through OnTransactionStarted to the quantity dialog, whose
 * confirmation returns to OnTransactionConfirmed. _shopID ties the steps together, as it selects
 * both the kind and the shop level that decides which chargeables are on offer.
 */
#include "shops/windows/hard_shop_mediator.h"

#include <algorithm>
#include <utility>

#include "app/items/item_component.h"
#include "attic/ac_extension_methods.h"
#include "collecting/charge_tools_db.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/window_view.h"

namespace shops {

// The view may outlive the mediator, so the delegates that point to this object are taken out of
// its events; a view that is already gone needs nothing.
HardShopMediator::~HardShopMediator() {
  if (HardShopView* view = _view.Get()) {
    view->CloseButtonClicked.Unsubscribe(engine::MakeDelegate(this, &HardShopMediator::Hide));
    view->TransactionStarted.Unsubscribe(engine::MakeDelegate(this, &HardShopMediator::OnTransactionStarted));
  }
}

void HardShopMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("GuiRoot", GuiRoot);
  d("AtlasHolder", AtlasHolder);
  d("ItemDB", ItemDB);
  d("AtticSlotCountDB", AtticSlotCountDB);
  d("TradeHelper", TradeHelper);
  d("TradeModel", TradeModel);
  d("ShopTransactionMediator", ShopTransactionMediator);
  d("AtticModel", AtticModel);
  d("AtticMediator", AtticMediator);
  d("ChargeToolsModel", ChargeToolsModel);
  d("ShopsModel", ShopsModel);
  d("SeasonConsumablesModel", SeasonConsumablesModel);
  d("SeasonsManager", SeasonsManager);
  d("AlertHelper", AlertHelper);
  core::di::Injectable::DeclareDependencies(d);
}

// Compares with the known shops instead of casting, so a number that matches none of them gives
// nullopt and not an enum value that KindOf has no case for.
std::optional<ShopID> HardShopMediator::ShopFromNumber(int number) {
  for (ShopID shop : {ShopID::Main, ShopID::Photo, ShopID::Garden, ShopID::SeasonConsumable})
    if (static_cast<int>(shop) == number) return shop;
  return std::nullopt;
}

DecorType HardShopMediator::KindOf(std::optional<ShopID> shop) {
  if (!shop) return DecorType::None;
  switch (*shop) {
    case ShopID::Main: return DecorType::Chargable;
    case ShopID::Photo: return DecorType::Frame;
    case ShopID::Garden: return DecorType::Vase;
    case ShopID::SeasonConsumable: return DecorType::SeasonConsumable;
  }
  return DecorType::None;
}

void HardShopMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<HardShopView>(provider ? &provider->HardShop : nullptr, &uiRoot,
                                                 ui::GuiPanelID::HardShop, "HardShopMediator", "HardShop");
  _view = built.view;
  if (ItemDB) {
    for (const auto& item : ItemDB->Items) {
      const auto* tradable = item ? item->GetComponent<app::Tradable>() : nullptr;
      // Only fixed properties are tested here; kind, league reservation and stock are left to
      // BuildShowcase, because they depend on the shop or on the player's progress.
      if (tradable && tradable->IsDonatable && item->GetComponent<app::DecorComponent>()) _decorItems.push_back(item);
    }
  }
  if (HardShopView* view = _view.Get()) {
    auto cell = provider ? provider->HardShopWare.Value() : nullptr;
    if (!cell) engine::Log::Error("[HardShopMediator] No cell template HardShopWare");
    view->Initialize(AtlasHolder, cell);
    view->CloseButtonClicked.Subscribe(engine::MakeDelegate(this, &HardShopMediator::Hide));
    view->TransactionStarted.Subscribe(engine::MakeDelegate(this, &HardShopMediator::OnTransactionStarted));
  }
  if (built.node) built.node->SetActive(false);
}

void HardShopMediator::Show() {
  // The number is read once and kept, so the rebuild after a purchase stays with this shop even if
  // IntTemp has changed in the meantime.
  _shopID = ShopFromNumber(GuiRoot ? GuiRoot->IntTemp() : -1);
  BuildShowcase();
}

void HardShopMediator::Hide() {
  if (HardShopView* view = _view.Get()) view->GetNode().SetActive(false);
}

// Takes the slot count for the current attic level and kind and subtracts the storage entries that
// hold this item. With 5 slots and 3 stored units, 2 are left. A level or kind without an entry
// counts as 0 slots, so the result can be negative; BuildShowcase drops such items together with
// those at zero.
std::int32_t HardShopMediator::SlotsLeft(const std::string& itemID, DecorType kind) const {
  if (!AtticSlotCountDB || !AtticModel || !ItemDB) return 0;
  std::int32_t slots = 0;
  const auto& levels = AtticSlotCountDB->SlotCounts();
  if (auto level = levels.find(AtticModel->Level()); level != levels.end())
    if (auto count = level->second.find(kind); count != level->second.end()) slots = count->second;
  std::int32_t held = 0;
  if (AtticMediator) {
    const auto rows = attic::ConvertAndSort(attic::SortOutWrongDecorType(AtticMediator->CurrentStorage(), kind, *ItemDB),
                                            *ItemDB);
    auto row = std::find_if(rows.begin(), rows.end(), [&itemID](const auto& r) { return r.ItemID == itemID; });
    if (row != rows.end()) held = static_cast<std::int32_t>(row->StorageIDs.size());
  }
  return slots - held;
}

// Batteries are asked about first because they can be bought in numbers, whereas any other
// chargeable is offered as a single unit or not at all. Both depend on the level of the current
// shop, so without a shop nothing is in stock.
std::int32_t HardShopMediator::ChargeableStock(const std::string& itemID, std::int32_t hardPrice) const {
  if (!ChargeToolsModel || !ShopsModel || !_shopID) return 0;
  const std::int32_t level = ShopsModel->GetShopLevel(*_shopID);
  if (ChargeToolsModel->IsChargeable<collecting::Battery>(itemID)) {
    if (!ChargeToolsModel->IsBatteryHardSellable(level, itemID)) return 0;
    // Listed even when nothing is affordable: the dialog then leads to the bank.
    const std::int32_t affordable =
        TradeHelper ? TradeHelper->GetAffordableQuantity(99, hardPrice, app::CurrencyType::Hard) : 0;
    // An affordable count of 0 becomes 1, while 7 stays 7.
    return std::max(1, affordable);
  }
  return ChargeToolsModel->IsChargeToolHardSellable(level, itemID) ? 1 : 0;
}

std::int32_t HardShopMediator::GetQuantity(const std::string& itemID, DecorType kind, std::int32_t hardPrice) const {
  switch (kind) {
    case DecorType::Frame:
    case DecorType::Vase: return SlotsLeft(itemID, kind);
    case DecorType::Chargable: return ChargeableStock(itemID, hardPrice);
    case DecorType::SeasonConsumable: {
      const progress::SeasonConsumable* consumable =
          SeasonConsumablesModel ? SeasonConsumablesModel->IsSeasonConsumable(itemID) : nullptr;
      if (!consumable) return 0;
      // Possession is checked by the consumable's type, not by its id, so holding one hides every
      // item of the same type.
      return SeasonConsumablesModel->HasConsumable(consumable->Type) ? 0 : 1;
    }
    case DecorType::None: return 0;
  }
  return 0;
}

void HardShopMediator::BuildShowcase() {
  const DecorType kind = KindOf(_shopID);
  std::vector<std::shared_ptr<ShopWare>> wares;
  for (const auto& item : _decorItems) {
    const auto* decor = item->GetComponent<app::DecorComponent>();
    // With no shop the kind is None; an item of kind None would pass this test, but GetQuantity
    // gives it 0 and the list stays empty.
    if (!decor || decor->DecorType != kind) continue;
    if (TradeHelper && TradeHelper->IsLeagueReserved(item->Id)) continue;
    auto ware = std::make_shared<ShopWare>();
    ware->ID = item->Id;
    // The price is set before the quantity because the stock of batteries is worked out from it.
    // In TradeHelper::kUnreachablePrice the name before the colons is looked up as a type, so the
    // member of the same name does not get in the way.
    ware->Price = TradeHelper ? TradeHelper->GetHardShopPrice(item->Id) : TradeHelper::kUnreachablePrice;
    ware->CurrencyType = app::CurrencyType::Hard;
    ware->DecorType = kind;
    ware->Quantity = GetQuantity(item->Id, kind, ware->Price);
    ware->IsCollectable = false;
    ware->TextureName = app::ItemExtensions::GetTextureName(*item);
    if (ware->Quantity > 0) wares.push_back(std::move(ware));
  }
  if (HardShopView* view = _view.Get()) {
    // Building the list also shows the window, which matters to a caller that wants it closed
    // afterwards.
    view->GetNode().SetActive(true);
    view->BuildGrid(wares);
  }
  Refresh.Raise();
}

void HardShopMediator::OnTransactionStarted(std::shared_ptr<ShopWare> ware) {
  if (!ware || !ShopTransactionMediator) return;
  // The list does not look at the season, so a consumable can still be tapped after its season has
  // closed; the tap is stopped here, before the dialog opens.
  if (ware->DecorType == DecorType::SeasonConsumable && SeasonsManager && !SeasonsManager->IsSeasonOpen()) {
    // Without the server's season data nothing can be said about the season: the player is told why.
    if (AlertHelper) {
      if (!SeasonsManager->CurrentSeason())
        AlertHelper->ShowSimpleAllert("SCRIPTABLE_TEXTDB_TEXT_CONNECTIONREQUIRED");
      else
        AlertHelper->ShowSeasonIsOver();
    }
    return;
  }
  // The entry keeps its stock; the dialog gets the affordable part of it.
  auto offered = std::make_shared<ShopWare>(*ware);
  const std::int32_t stock = ware->Quantity;
  // If 2 units of a stock of 5 are affordable, the dialog receives a ware with quantity 2 and the
  // stock of 5 beside it.
  if (TradeHelper) offered->Quantity = TradeHelper->GetAffordableQuantity(stock, offered->Price, offered->CurrencyType);
  ShopTransactionMediator->StartTransaction(offered, stock, ShopTransactionType::Buy, false, true, this);
}

void HardShopMediator::OnTransactionConfirmed(const std::string& itemID, std::int32_t quantity,
                                              ShopTransactionType type) {
  // The final 0 passes no total, so TradeModel works out the hard-currency price itself. The
  // rebuild must come before Hide, since BuildShowcase activates the window; the window closes
  // whether or not the purchase went through.
  if (type == ShopTransactionType::Buy && TradeModel && TradeModel->TryBuy(itemID, quantity, true, true, 0))
    BuildShowcase();
  Hide();
}

}  // namespace shops
