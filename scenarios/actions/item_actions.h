#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "core/di/container.h"
#include "core/enum_info.h"
#include "domain/app/currency.h"
#include "domain/attic/i_attic_mediator.h"
#include "scenarios/scenario_base_action.h"

namespace collecting {
class ChargeToolsModel;
}

namespace scenarios {

// The actions that give or take items, tools and currency; all finish at once. The gifts are shown in the
// reward popup.

// Where a given item goes: the inventory or the attic storage.
#define GLIMMER_USER_STORAGE_TYPE(X) X(Inventory, 0) X(Storage, 1)
GLIMMER_ENUM(UserStorageType, GLIMMER_USER_STORAGE_TYPE)

struct UserStorageItemInfo {
  std::string ItemId;
  std::int32_t Count = 0;
  scenarios::UserStorageType UserStorageType = UserStorageType::Inventory;

  void DeclareFields(engine::FieldSink& f);
};

// The services the inventory gifts share: the inventory and the reward popup, looked up when shown.
class InventoryScenarioAction : public ScenarioBaseAction {
 public:
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<core::di::Container> Container;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// Adds past the inventory's capacity.
class AddItemToPlayerInventory : public InventoryScenarioAction {
 public:
  std::string ItemName;
  std::int32_t Quantity = 0;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// Inventory entries first, then storage entries, each piece delivered into the attic storage at once; one
// popup with every entry.
class AddItemsToPlayer : public InventoryScenarioAction {
 public:
  std::vector<scenarios::UserStorageItemInfo> UserStorageItemInfo;

  std::shared_ptr<attic::IAtticMediator> AtticMediator;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// Adds the item within the inventory's capacity; the tool entry is only shown.
class AddItemsWithTollsInventory : public InventoryScenarioAction {
 public:
  std::string ToolsName;
  std::int32_t ToolsQuantity = 0;
  std::string ItemName;
  std::int32_t Quantity = 0;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

class RemoveItemFromPlayerInventory : public ScenarioBaseAction {
 public:
  std::string ItemName;
  std::int32_t Quantity = 0;

  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// A chargeable tool, slot group or battery; a battery only while the player owns none.
class AddNewToolItem : public ScenarioBaseAction {
 public:
  std::string Id;
  std::int32_t Quantity = 0;

  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// Pays for every charge the older tools kept in the inventory, camera charges first, and forgets them.
class ConvertOldToolInCurrency : public ScenarioBaseAction {
 public:
  app::CurrencyType CurrencyType{};
  std::int32_t CurrencyPerItem = 0;

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
