/*
 * Carries out the story steps that give or take items, tools and currency. Each action names its
 * data fields and the services it needs in the Declare methods, then does all of its work in
 * OnDerivedEnter and calls Finish there, so none of them waits for the player. A missing model or
 * service skips the part that needs it, and the action still finishes so that the scenario can go
 * on. The actions built on InventoryScenarioAction also gather what to show in a map and pass it
 * to ShowScenarioReward just before finishing.
 */
#include "scenarios/actions/item_actions.h"

#include "collecting/charge_tools_model.h"
#include "engine/field_binder.h"
#include "scenarios/actions/scenario_reward.h"
#include "scenarios/enum_field_names.h"

namespace scenarios {

void UserStorageItemInfo::DeclareFields(engine::FieldSink& f) {
  f("ItemId", ItemId);
  f("Count", Count);
  // The enum is written with its namespace because the member of the same name hides it inside
  // this struct.
  f("UserStorageType", UserStorageType, EnumFieldNames<scenarios::UserStorageType>());
}

void InventoryScenarioAction::DeclareDependencies(core::di::DependencySink& d) {
  d("PlayerItemsModel", PlayerItemsModel);
  d("Container", Container);
  ScenarioBaseAction::DeclareDependencies(d);
}

void AddItemToPlayerInventory::DeclareFields(engine::FieldSink& f) {
  f("ItemName", ItemName);
  f("Quantity", Quantity);
  InventoryScenarioAction::DeclareFields(f);
}

void AddItemToPlayerInventory::OnDerivedEnter() {
  if (PlayerItemsModel) PlayerItemsModel->Inventory().SpecialAdd(ItemName, Quantity);
  core::OrderedMap<std::string, std::int32_t> reward;
  reward.insert_or_assign(ItemName, Quantity);
  ShowScenarioReward(Container.get(), reward, "AddItemToPlayerInventory");
  Finish();
}

void AddItemsToPlayer::DeclareFields(engine::FieldSink& f) {
  f("UserStorageItemInfo", UserStorageItemInfo);
  InventoryScenarioAction::DeclareFields(f);
}

void AddItemsToPlayer::DeclareDependencies(core::di::DependencySink& d) {
  d("AtticMediator", AtticMediator);
  d("CurrentTimeProvider", CurrentTimeProvider);
  InventoryScenarioAction::DeclareDependencies(d);
}

// Walks the list twice, so the order of delivery depends on the storage type first and on the list
// second. With the entries Storage A, Inventory B, Storage C, the pieces go out as B, A, C, and
// one map collects all three for a single popup.
void AddItemsToPlayer::OnDerivedEnter() {
  core::OrderedMap<std::string, std::int32_t> reward;
  for (const auto& info : UserStorageItemInfo) {
    if (info.UserStorageType != UserStorageType::Inventory) continue;
    if (PlayerItemsModel) PlayerItemsModel->Inventory().SpecialAdd(info.ItemId, info.Count);
    reward.insert_or_assign(info.ItemId, info.Count);
  }
  for (const auto& info : UserStorageItemInfo) {
    if (info.UserStorageType != UserStorageType::Storage) continue;
    // The storage takes one piece per call: as many calls as the popup shows.
    if (AtticMediator && CurrentTimeProvider) {
      // The clock is read again for each piece, and a Count of zero or less delivers nothing.
      for (std::int32_t i = 0; i < info.Count; ++i)
        AtticMediator->ReceiveItemAfterBuy(info.ItemId, CurrentTimeProvider->CurrentTimeUtc(), true);
    }
    reward.insert_or_assign(info.ItemId, info.Count);
  }
  ShowScenarioReward(Container.get(), reward, "AddItemsToPlayer");
  Finish();
}

void AddItemsWithTollsInventory::DeclareFields(engine::FieldSink& f) {
  f("ToolsName", ToolsName);
  f("ToolsQuantity", ToolsQuantity);
  f("ItemName", ItemName);
  f("Quantity", Quantity);
  InventoryScenarioAction::DeclareFields(f);
}

void AddItemsWithTollsInventory::OnDerivedEnter() {
  if (PlayerItemsModel) PlayerItemsModel->Inventory().Add(ItemName, Quantity);
  core::OrderedMap<std::string, std::int32_t> reward;
  reward.insert_or_assign(ToolsName, ToolsQuantity);
  reward.insert_or_assign(ItemName, Quantity);
  ShowScenarioReward(Container.get(), reward, "AddItemsWithTollsInventory");
  Finish();
}

void RemoveItemFromPlayerInventory::DeclareFields(engine::FieldSink& f) {
  f("ItemName", ItemName);
  f("Quantity", Quantity);
  ScenarioBaseAction::DeclareFields(f);
}

// The base here is ScenarioBaseAction, not InventoryScenarioAction: a removal shows no popup, so
// no container is requested.
void RemoveItemFromPlayerInventory::DeclareDependencies(core::di::DependencySink& d) {
  d("PlayerItemsModel", PlayerItemsModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void RemoveItemFromPlayerInventory::OnDerivedEnter() {
  if (PlayerItemsModel) PlayerItemsModel->Inventory().Remove(ItemName, Quantity);
  Finish();
}

void AddNewToolItem::DeclareFields(engine::FieldSink& f) {
  f("Id", Id);
  f("Quantity", Quantity);
  ScenarioBaseAction::DeclareFields(f);
}

void AddNewToolItem::DeclareDependencies(core::di::DependencySink& d) {
  d("ChargeToolsModel", ChargeToolsModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void AddNewToolItem::OnDerivedEnter() {
  if (ChargeToolsModel) {
    std::int32_t owned = 0;
    // The sum covers every battery the model lists, not just the one named by Id. If Id is one
    // battery and the player holds 2 of another, owned is 2 and nothing is added. For an Id that
    // is no battery, owned stays 0 and the item is added whatever the player has.
    if (ChargeToolsModel->IsChargeable<collecting::Battery>(Id))
      for (const collecting::Battery* battery : ChargeToolsModel->GetBatteries()) owned += battery->Quantity;
    if (owned == 0) ChargeToolsModel->AddItem(Id, Quantity);
  }
  Finish();
}

void ConvertOldToolInCurrency::DeclareFields(engine::FieldSink& f) {
  f("CurrencyType", CurrencyType, EnumFieldNames<app::CurrencyType>());
  f("CurrencyPerItem", CurrencyPerItem);
  ScenarioBaseAction::DeclareFields(f);
}

void ConvertOldToolInCurrency::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("CurrencyModel", CurrencyModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void ConvertOldToolInCurrency::OnDerivedEnter() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  // Without the purse the charges stay kept rather than vanish unpaid.
  if (state && CurrencyModel) {
    // Currency is gained once per charge. With 2 camera charges, 3 sickle charges and a
    // CurrencyPerItem of 5, that makes five calls of 5, or 25 in total.
    for (std::int32_t i = 0; i < state->InventoryCameraCharges; ++i)
      CurrencyModel->GainCurrency(CurrencyPerItem, CurrencyType);
    for (std::int32_t i = 0; i < state->InventorySickleCharges; ++i)
      CurrencyModel->GainCurrency(CurrencyPerItem, CurrencyType);
    // The counters are cleared only in the branch that has paid, so entering the action again
    // finds no charges and pays nothing more.
    state->InventoryCameraCharges = 0;
    state->InventorySickleCharges = 0;
  }
  Finish();
}

}  // namespace scenarios
