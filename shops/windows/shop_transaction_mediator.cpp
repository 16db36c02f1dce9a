/*
 * Runs the quantity dialog for one transaction at a time, between the owner that opens it and the
 * view that shows it. StartTransaction cancels the previous owner, stores the new transaction and
 * fills the view; the view's buttons then lead to Confirm or End, which raise the public event,
 * hide the dialog and tell the owner last. A purchase first passes the money checks, which may
 * leave the dialog open behind an alert. _transactionSerial ties a late answer from that alert to
 * the transaction it was asked for.
 */
#include "shops/windows/shop_transaction_mediator.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/localization/localization.h"
#include "collecting/atlas_sprite.h"
#include "core/enum_info.h"
#include "engine/log.h"
#include "engine/node.h"
#include "ui/root_extension.h"
#include "ui/window_view.h"

namespace shops {
namespace {

std::string DialogTableText(const char* key) { return app::Localization::Get(key).value_or(key); }

}  // namespace

// The services live as long as the container that destroys this mediator (in no set order), so only the
// view, a scene object that may outlive it, is let go of.
ShopTransactionMediator::~ShopTransactionMediator() {
  if (ShopTransactionView* view = _view.Get()) {
    view->ConfirmButtonClicked.Unsubscribe(engine::MakeDelegate(this, &ShopTransactionMediator::OnTransactionConfirmed));
    view->CloseButtonClicked.Unsubscribe(engine::MakeDelegate(this, &ShopTransactionMediator::OnTransactionCancelled));
    view->IterateLeftButtonClicked.Unsubscribe(
        engine::MakeDelegate(this, &ShopTransactionMediator::OnIterateLeftButtonClicked));
    view->IterateRightButtonClicked.Unsubscribe(
        engine::MakeDelegate(this, &ShopTransactionMediator::OnIterateRightButtonClicked));
  }
}

void ShopTransactionMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("ProjectSettingsDB", ProjectSettingsDB);
  d("AtlasHolder", AtlasHolder);
  d("CollectableGroupsDB", CollectableGroupsDB);
  d("CurrencyModel", CurrencyModel);
  d("AllertHelper", AllertHelper);
  d("TradeHelper", TradeHelper);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

void ShopTransactionMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = ui::BuildWindowView<ShopTransactionView>(provider ? &provider->ShopTransaction : nullptr, &uiRoot,
                                                        ui::GuiPanelID::ShopTransaction, "ShopTransactionMediator",
                                                        "ShopTransaction");
  _view = built.view;
  if (ShopTransactionView* view = _view.Get()) {
    using M = ShopTransactionMediator;
    view->ConfirmButtonClicked.Subscribe(engine::MakeDelegate(this, &M::OnTransactionConfirmed));
    view->CloseButtonClicked.Subscribe(engine::MakeDelegate(this, &M::OnTransactionCancelled));
    view->IterateLeftButtonClicked.Subscribe(engine::MakeDelegate(this, &M::OnIterateLeftButtonClicked));
    view->IterateRightButtonClicked.Subscribe(engine::MakeDelegate(this, &M::OnIterateRightButtonClicked));
    RaiseAboveTheShopWindows(*view);
  }
  // The dialog starts hidden; StartTransaction activates it.
  if (built.node) built.node->SetActive(false);
}

// The dialog's own slot draws below the 2D and hard-currency shop windows that open it; it is moved to the
// top of the higher of their slots, still below the windows above them (the tutorial, the alerts).
void ShopTransactionMediator::RaiseAboveTheShopWindows(ShopTransactionView& view) {
  engine::Transform* own = view.GetNode().GetTransform().GetParent();
  // Two levels up from the view: its slot, then the root that holds the slots. StartTransaction
  // calls this again for each transaction, which puts the dialog back on top of its slot.
  engine::Transform* root = own ? own->GetParent() : nullptr;
  engine::Node* slot = root ? ui::RootExtension::GetFakeChild(static_cast<int>(ui::GuiPanelID::HardShop), *root) : nullptr;
  if (!slot) return;
  view.GetNode().GetTransform().SetParent(&slot->GetTransform(), false);
  view.GetNode().GetTransform().SetAsLastSibling();
}

// Clears _owner while reading it, so whoever takes the owner is the one to notify it, and a nested
// call can't notify it a second time.
IShopTransactionOwner* ShopTransactionMediator::TakeOwner() { return std::exchange(_owner, nullptr); }

// The owner is taken first and told last, when the state is already reset, so a transaction it
// opens from its cancel isn't wiped by this call. Confirm and End take the owner beforehand, so no
// cancel is sent from here for them.
void ShopTransactionMediator::Hide() {
  IShopTransactionOwner* owner = TakeOwner();
  StopWaitingForBank();
  _ware.reset();
  _transactionType = ShopTransactionType::Buy;
  // Makes an alert callback still pending for this transaction stale.
  ++_transactionSerial;
  if (ShopTransactionView* view = _view.Get()) view->GetNode().SetActive(false);
  if (owner) owner->OnTransactionCancelled();
}

engine::ui::Sprite* ShopTransactionMediator::CurrencyIcon(app::CurrencyType currency) const {
  engine::ui::Sprite* icon = nullptr;
  if (ProjectSettingsDB) {
    const auto& definitions = ProjectSettingsDB->CurrencyTypeTextureDefinitions();
    auto found = std::find_if(definitions.begin(), definitions.end(),
                              [currency](const auto& definition) { return definition.CurrencyType() == currency; });
    if (found != definitions.end()) icon = collecting::AtlasSprite(AtlasHolder.get(), found->Texture());
  }
  // Covers a missing settings database, a currency with no definition and a picture the atlas
  // lacks. The transaction goes on with a null icon.
  if (!icon) engine::Log::Error("Sprite for " + core::EnumToString(currency) + " image isn't set in ProjectSettingsDB");
  return icon;
}

void ShopTransactionMediator::StartTransaction(std::shared_ptr<ShopWare> ware, std::int32_t stockQuantity,
                                               ShopTransactionType transactionType, bool iterationEnabled,
                                               bool faderIsSolid, IShopTransactionOwner* owner) {
  // The replaced owner may open another transaction from its cancel: that one is replaced in turn.
  while (IShopTransactionOwner* previous = TakeOwner()) previous->OnTransactionCancelled();
  StopWaitingForBank();
  if (!ware) {
    // The loop above has left no owner, so this only resets the state and hides the view; the
    // owner passed in isn't stored.
    Hide();
    return;
  }
  ++_transactionSerial;
  _stockQuantity = stockQuantity;
  // The ware is shared, not cloned: OnBankClosed later writes its Quantity, and everyone holding
  // this ware sees the new number.
  _ware = ware;
  _transactionType = transactionType;
  _owner = owner;
  const app::CollectibleGroup* group = CollectableGroupsDB ? CollectableGroupsDB->GetByItemID(ware->ID) : nullptr;
  // An item that belongs to no group is shown with the Familiars type.
  const app::CollectibleGroupType groupType = group ? group->GroupType : app::CollectibleGroupType::Familiars;
  ShopTransactionView* view = _view.Get();
  if (view) {
    RaiseAboveTheShopWindows(*view);
    view->GetNode().SetActive(true);
  }
  engine::ui::Sprite* icon = CurrencyIcon(ware->CurrencyType);
  const bool buying = transactionType == ShopTransactionType::Buy;
  const std::string transactionText = buying ? BuyForText(1) : DialogTableText("SCRIPTABLE_TEXTDB_TEXT_SELLFOR");
  const std::string infoText =
      DialogTableText(buying ? "SCRIPTABLE_TEXTDB_TEXT_HOWMANYTOBUY" : "SCRIPTABLE_TEXTDB_TEXT_HOWMANYTOSELL");
  // The ware is moved away here, so whatever needs its id or currency has to be read above.
  if (view)
    view->StartTransaction(std::move(ware), groupType, infoText, transactionText, icon, iterationEnabled, faderIsSolid,
                           AtlasHolder.get(), transactionType);
}

void ShopTransactionMediator::OnTransactionConfirmed(std::int32_t quantity) {
  if (!_ware) return;
  // The id and the type are copied because Confirm still needs them for the owner after Hide has
  // dropped _ware and set the type back to Buy.
  const std::string itemID = _ware->ID;
  const ShopTransactionType type = _transactionType;
  // A sale costs nothing and goes straight to Confirm.
  if (type == ShopTransactionType::Buy && CurrencyModel) {
    // Multiplied in 64 bits and then clamped: 3 units at 1,000,000,000 make 3,000,000,000, which
    // becomes 2,147,483,647 and doesn't wrap to a negative total. A negative product becomes 0.
    const std::int64_t wide = static_cast<std::int64_t>(quantity) * _ware->Price;
    const auto total = static_cast<std::int32_t>(std::clamp<std::int64_t>(wide, 0, std::numeric_limits<std::int32_t>::max()));
    const app::CurrencyType currency = _ware->CurrencyType;
    if (!CurrencyModel->CheckIfHasEnoughCurrency(total, currency)) {
      // The dialog stays open with its ware and owner, so the player can confirm again after
      // buying currency. The wait begins before the alert is shown, so a purchase made from there
      // is heard.
      WaitForBank();
      if (AllertHelper) AllertHelper->ShowAllertToBank(currency);
      return;
    }
    if (CurrencyModel->CheckIfShowAlert(total, currency)) {
      if (AllertHelper) {
        const std::uint64_t serial = _transactionSerial;
        AllertHelper->ShowSpendAllCurrencySoftAlert(
            [this, alive = std::weak_ptr<bool>(alive_), serial, itemID, quantity, type] {
              // The alive check comes first, since the members may be read only while the mediator
              // exists. If the alert captured serial 5 and the dialog was hidden since, the serial
              // is at least 6 and the answer is dropped.
              if (!alive.lock() || serial != _transactionSerial || !_ware) return;
              Confirm(itemID, quantity, type);
            });
      }
      return;
    }
  }
  Confirm(itemID, quantity, type);
}

// Observers hear the event before the dialog hides; the owner after, so that it may open the next one.
void ShopTransactionMediator::Confirm(const std::string& itemID, std::int32_t quantity, ShopTransactionType type) {
  TransactionConfirmed.Raise(itemID, quantity, type);
  // Taken before Hide, which would otherwise report a confirmed transaction to its owner as
  // cancelled.
  IShopTransactionOwner* owner = TakeOwner();
  Hide();
  if (owner) owner->OnTransactionConfirmed(itemID, quantity, type);
}

// The three endings share one order: public event, hide, owner. The switch is written twice
// because hiding comes between the two notifications, and the owner may open its next transaction
// from the last one.
void ShopTransactionMediator::End(Ending ending) {
  switch (ending) {
    case Ending::Cancelled: TransactionCancelled.Raise(); break;
    case Ending::Left: IterateLeftButtonClicked.Raise(); break;
    case Ending::Right: IterateRightButtonClicked.Raise(); break;
  }
  IShopTransactionOwner* owner = TakeOwner();
  Hide();
  if (!owner) return;
  switch (ending) {
    case Ending::Cancelled: owner->OnTransactionCancelled(); break;
    case Ending::Left: owner->OnIterateLeft(); break;
    case Ending::Right: owner->OnIterateRight(); break;
  }
}

void ShopTransactionMediator::OnTransactionCancelled() { End(Ending::Cancelled); }
void ShopTransactionMediator::OnIterateLeftButtonClicked() { End(Ending::Left); }
void ShopTransactionMediator::OnIterateRightButtonClicked() { End(Ending::Right); }

void ShopTransactionMediator::WaitForBank() {
  // A second confirm without enough money finds the bank already set and doesn't subscribe again.
  // The bank is resolved only when a purchase first needs it.
  if (_bankWaitedFor || !Container) return;
  _bankWaitedFor = Container->TryResolve<online::IBankMediator>();
  if (_bankWaitedFor)
    _bankWaitedFor->PurchaseCompleteSuccess().Subscribe(engine::MakeDelegate(this, &ShopTransactionMediator::OnBankClosed));
}

void ShopTransactionMediator::StopWaitingForBank() {
  // Emptying the pointer as it is read makes repeated calls harmless, so Hide, StartTransaction
  // and OnBankClosed can call this without checking.
  if (auto bank = std::exchange(_bankWaitedFor, nullptr))
    bank->PurchaseCompleteSuccess().Unsubscribe(engine::MakeDelegate(this, &ShopTransactionMediator::OnBankClosed));
}

void ShopTransactionMediator::OnBankClosed() {
  // One wait answers one completed purchase; a later confirm that still lacks money starts a new
  // one.
  StopWaitingForBank();
  // Only a purchase is limited by the wallet, so a sale keeps its quantity.
  if (!_ware || _transactionType != ShopTransactionType::Buy || !TradeHelper) return;
  // Counts from the stock given to StartTransaction, not from the ware's Quantity, which may
  // already have been cut to what the player could afford before.
  _ware->Quantity = TradeHelper->GetAffordableQuantity(_stockQuantity, _ware->Price, _ware->CurrencyType);
  if (ShopTransactionView* view = _view.Get()) {
    // The new limit is set first, so that OnValueChanged runs with it in place.
    view->UpdateMaxQuantity(_ware->Quantity);
    view->OnValueChanged();
  }
}

}  // namespace shops
