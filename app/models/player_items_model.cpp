/*
 * Keeps one live inventory collection in step with the lists in the saved game state. The
 * collection is built from the state on first need, and its change events then copy capacity and
 * contents back. When the state's contents are replaced, data runs the other way: the existing
 * collection is refilled and announces the change. Quantity queries and capacity increases go
 * through the same lazy build, so none of them depends on another having run first.
 */
#include "app/models/player_items_model.h"

#include <stdexcept>
#include <unordered_set>

#include "domain/app/currency.h"
#include "engine/log.h"

namespace app {
namespace {

// A damaged save may hold lists of different lengths or an id twice; the collection takes the clean part.
void ReportDamagedInventory(const GameState& state) {
  if (state.InventoryKeys.size() != state.InventoryValues.size()) {
    engine::Log::Error("Saved inventory has " + std::to_string(state.InventoryKeys.size()) + " ids and " +
                       std::to_string(state.InventoryValues.size()) +
                       " quantities; the entries without a pair are dropped");
  }
  // An insert that finds the id already present reports false, so the ids a, b, a give one message
  // and a, a, a give two.
  std::unordered_set<std::string> seen;
  for (const auto& id : state.InventoryKeys)
    if (!seen.insert(id).second) engine::Log::Error("Saved inventory holds the id " + id + " twice; the first is kept");
}

}  // namespace

GameState& PlayerItemsModel::State() const {
  GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  if (!state) throw std::logic_error("PlayerItemsModel used without a game state");
  return *state;
}

void PlayerItemsModel::OnInjected() {
  // A first build goes through State(), which throws without a controller, so the dereference
  // below is then reached only with one present.
  InitCollectionIfNeed();
  SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &PlayerItemsModel::OnStateReplaced));
}

void PlayerItemsModel::OnStateReplaced() {
  if (!_inventory) return;
  const GameState& state = State();
  ReportDamagedInventory(state);
  // A temporary collection pairs the lists just as the first build does, and only its dictionary
  // is handed over. The collection object stays the same, so references from Inventory() and the
  // handlers attached to it remain valid.
  _inventory->InternalItemCollection().Dict(ItemCollection(state.InventoryKeys, state.InventoryValues).Dict());
  _inventory->Capacity(state.InventoryCapacity);
  // This also reaches UpdateGameStateCollection, which rewrites the state's lists from the
  // collection, so entries dropped as damaged leave the state as well.
  _inventory->OnCollectionChanged().Raise();
}

LimitedItemWithChargesCollection& PlayerItemsModel::InitCollectionIfNeed() {
  if (_inventory) return *_inventory;
  const GameState& state = State();
  ReportDamagedInventory(state);
  _inventory.emplace(state.InventoryCapacity, state.InventoryKeys, state.InventoryValues);
  _inventory->OnCapacityChanged().Subscribe(engine::MakeDelegate(this, &PlayerItemsModel::UpdateGameStateCapacity));
  _inventory->OnCollectionChanged().Subscribe(
      engine::MakeDelegate(this, &PlayerItemsModel::UpdateGameStateCollection));
  return *_inventory;
}

// Each delegate is built again from the same object and method, so the pairs here must match those
// in OnInjected and InitCollectionIfNeed. The collection itself is kept, but its changes no longer
// reach the state.
void PlayerItemsModel::OnDispose() {
  if (SaveController) {
    SaveController->StateReplaced().Unsubscribe(engine::MakeDelegate(this, &PlayerItemsModel::OnStateReplaced));
  }
  if (!_inventory) return;
  _inventory->OnCapacityChanged().Unsubscribe(engine::MakeDelegate(this, &PlayerItemsModel::UpdateGameStateCapacity));
  _inventory->OnCollectionChanged().Unsubscribe(
      engine::MakeDelegate(this, &PlayerItemsModel::UpdateGameStateCollection));
}

ILimitedItemCollection& PlayerItemsModel::Inventory() { return InitCollectionIfNeed(); }

void PlayerItemsModel::UpdateGameStateCapacity() { State().InventoryCapacity = _inventory->Capacity(); }

// Both lists are completed before either is assigned, so the same index names one entry in both:
// wood 3 and stone 5 become the ids wood, stone and the quantities 3, 5. An empty collection
// writes two empty lists.
void PlayerItemsModel::UpdateGameStateCollection() {
  GameState& state = State();
  std::vector<std::string> keys;
  std::vector<std::int32_t> values;
  const auto& dict = _inventory->InternalItemCollection().Dict();
  keys.reserve(dict.size());
  values.reserve(dict.size());
  for (const auto& [id, quantity] : dict) {
    keys.push_back(id);
    values.push_back(quantity);
  }
  state.InventoryKeys = std::move(keys);
  state.InventoryValues = std::move(values);
}

std::int32_t PlayerItemsModel::GetConcreteItemQuantity(const std::string& itemId) {
  return InitCollectionIfNeed().GetQuantity(itemId);
}

std::int32_t PlayerItemsModel::GetCollectableGroupItemsQuantity(const std::string& groupId) {
  const CollectibleGroup* group = CollectableGroupsDb ? CollectableGroupsDb->GetByID(groupId) : nullptr;
  if (!group) {
    engine::Log::Error("Collectable group wrong name error with ID=" + groupId);
    return 0;
  }
  std::int32_t total = 0;
  // Quantities of 2, 0 and 5 give 7; an id listed twice in the group is counted twice.
  for (const auto& itemId : group->ItemsId)
    total = SaturatingAdd(total, GetConcreteItemQuantity(itemId), "collectable group quantity");
  return total;
}

std::int32_t PlayerItemsModel::GetPriceToIncreaseCapacity() {
  InitCollectionIfNeed();
  return InventoryIncresable->GetIncreaseInventoryPrice();
}

void PlayerItemsModel::IncreaseInventoryCapacity(std::int32_t count, bool isStoreOn, bool isCollectAfter) {
  LimitedItemWithChargesCollection& inventory = InitCollectionIfNeed();
  // With isStoreOn false the purchase is not tried at all, and the capacity grows without payment.
  // A refusal leaves before the capacity is touched.
  if (isStoreOn && !InventoryIncresable->IncreaseInventoryCapacity()) {
    increaseFailed_.Raise();
    return;
  }
  inventory.Capacity(SaturatingAdd(inventory.Capacity(), count, "inventory capacity"));
  // The capacity is read back from the collection, so listeners get the value it really holds: 20
  // with a count of 5 announces 25.
  increaseSuccess_.Raise(inventory.Capacity());
  if (isCollectAfter) InventoryIncresable->CollectFamiliar();
}

}  // namespace app
