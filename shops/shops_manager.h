#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/items/item_db.h"
#include "app/models/player_model.h"
#include "app/models/player_spawn_model.h"
#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "app/state/teleport.h"
#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "collecting/charge_tools_mediator.h"
#include "core/di/injectable.h"
#include "domain/shops/shop_states.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "shops/i_shop_2d_mediator.h"
#include "shops/i_shops_manager.h"
#include "shops/shop_enter_exit_controller.h"
#include "shops/shop_slot_definitions.h"
#include "shops/shop_slots_db.h"
#include "shops/shop_slots_open_controller.h"
#include "shops/shop_slots_setup_controller.h"
#include "shops/shop_wares_availability_controller.h"
#include "shops/shops_model.h"
#include "shops/shops_slots_model.h"
#include "shops/trade_model.h"
#include "shops/windows/hard_shop_mediator.h"
#include "shops/windows/i_shop_transaction_owner.h"
#include "shops/windows/shop_transaction_mediator.h"
#include "ui/alerts/warning_mediator.h"
#include "ui/fader_mediator.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_root.h"
#include "ui/hud/hud_mediator.h"
#include "world/character_control.h"
#include "world/input_3d_caster.h"

namespace shops {

class Shop3D;
class ShopSlot;

// The walk-in shops of the loaded location: enters a shop (loading the city first when the player comes from
// elsewhere), refreshes and dresses its booths, sells at a tapped booth through the quantity dialog, books the
// purchase as investment into the shop's level, and leaves by the exit button or when a teleport starts.
// A visit is outside, pending (the city loads, the shop enters when it registers), inside, or inside with one
// transaction open. It owns the quantity dialog's transactions of the booths. Container singleton; main thread.
class ShopsManager : public core::di::Injectable,
                     public core::di::IDependent,
                     public IShopsManager,
                     public IShopTransactionOwner {
 public:
  static constexpr const char* MainShopTeleportName = "MainShopTeleport";
  static constexpr const char* kOutlineEnabled = "_OutlineEnabled";
  static constexpr float kHudDelay = 1.f;
  static constexpr const char* kUpgradeCompleteKey = "SCRIPTABLE_TEXTDB_TEXT_ALERT_SHOPUPGRADECOMPLETE";

  std::shared_ptr<ui::FaderMediator> FaderMediator;
  std::shared_ptr<app::PlayerModel> PlayerModel;
  std::shared_ptr<world::Input3dCaster> Input3DCaster;
  std::shared_ptr<world::CharacterControl> CharacterControl;
  std::shared_ptr<IShop2DMediator> Shop2DMediator;
  std::shared_ptr<shops::ShopsModel> ShopsModel;
  std::shared_ptr<shops::ShopTransactionMediator> ShopTransactionMediator;
  std::shared_ptr<app::ItemDB> ItemDb;
  std::shared_ptr<shops::TradeModel> TradeModel;
  std::shared_ptr<shops::ShopSlotsDB> ShopSlotsDb;
  std::shared_ptr<ui::IGuiRoot> GuiRoot;
  engine::Ref<engine::Camera> Camera;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<shops::ShopsSlotsModel> ShopsSlotsModel;
  std::shared_ptr<shops::HardShopMediator> HardShopMediator;
  std::shared_ptr<ui::HUDMediator> HudMediator;
  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;
  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<app::PlayerSpawnModel> PlayerSpawnModel;
  std::shared_ptr<collecting::ChargeToolsMediator> ChargeToolsMediator;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  std::shared_ptr<shops::ShopSlotsSetupController> ShopSlotsSetupController;
  std::shared_ptr<shops::ShopSlotsOpenController> ShopSlotsOpenController;
  std::shared_ptr<shops::ShopWaresAvailabilityController> ShopWaresAvailabilityController;
  std::shared_ptr<ui::WarningMediator> WarningMediator;
  std::shared_ptr<app::ISaveController> SaveController;

  // Raised after a tapped booth's open step (so after its dialog opened, when it has a ware).
  engine::Event<ShopSlotType> OnSlotSelected;

  ShopsManager() = default;
  ShopsManager(const ShopsManager&) = delete;
  ShopsManager& operator=(const ShopsManager&) = delete;
  // No unsubscribing: the neighbours are singletons of the same container, destroyed together with it.
  ~ShopsManager() override;

  void OnInjected() override;

  // A shop or a second shop of the same id is refused with an error line.
  bool RegisterShop(Shop3D& shop);
  void UnregisterShop(Shop3D& shop);
  void RegisterShopSlot(ShopSlot& slot);
  void UnregisterShopSlot(ShopSlot& slot);
  void OnFinishShopRegistration(Shop3D& shop);

  void EnterShop(ShopID shopID, bool spawnNearShop) override;
  void OpenChargeForGemPanel() override;
  void DEBUG_RefreshShopSlots() override;
  engine::Event<ShopID>& OnShopEnter() override { return onShopEnter_; }
  engine::Event<ShopID>& OnShopExited() override { return onShopExited_; }

  // The shop entered last while its interior exists.
  std::optional<ShopID> ActiveShopId() const;
  Shop3D* ActiveShop() const;
  bool IsInside() const { return _inside; }
  std::int32_t SlotInTransactionId() const { return _slotInTransactionId; }
  bool IsWaitingForShop() const { return _teleportToShopAfterRegistration; }

  bool CheckIfSlotIsEnabled(std::int32_t slotId) const;
  void SetupSlot(std::int32_t slotId);
  // The due Decor booths of that shop pick a new ware.
  void RefreshDecorSlotsIfRequired(ShopID shopID);

  void OnTransactionConfirmed(const std::string& itemID, std::int32_t quantity, ShopTransactionType type) override;
  void OnTransactionCancelled() override;
  void OnIterateLeft() override;
  void OnIterateRight() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  const BaseShopSlotDefinition* FindDefinition(std::int32_t slotId) const;
  ShopSlot* FindSlot(std::int32_t slotId) const;
  Shop3D* FindShop(ShopID shopID) const;
  void RefreshToolSlotsIfRequired();
  void RefreshDecorSlots(ShopID shopID, bool ignoreTimestamps);
  void HideUndefinedSlots(const Shop3D& shop) const;
  void ShowShopHud();
  void HideShopHud();
  void Leave(bool byTeleport);
  void OnTeleportStarted(app::Teleport to);
  void OnTeleportComplete(app::Teleport at);
  void CheckWaitingShopArrived();
  void OnExitClick();
  void OnHardShopRefreshed();
  void HardShopCallWithSeasonConsumables();
  void OnShopSlotOpened(std::int32_t slotId, std::shared_ptr<ShopWare> ware, std::int32_t quantity);
  void OnShopUpgradeComplete(ShopID shopID);
  void OnSlotClick(std::int32_t slotId);
  void OnSellClick();
  void OnHardShopClick();
  void ShowHardShop(int page);
  void MakeInvestment(const std::string& itemId, std::int32_t quantity);
  void UpdateSlotAfterTransaction();
  void DisposeTransaction();
  void ZoomOut();
  void Iterate(bool left);
  void ListenToShop(Shop3D& shop, bool subscribe);
  core::DateTime Now() const;

  // A registered shop or booth: the handle reads as absent once it is being destroyed, so its own unregistering
  // is matched by its address.
  template <class T>
  struct Registered {
    const T* address;
    engine::Ref<T> ref;
  };

  engine::Event<ShopID> onShopEnter_;
  engine::Event<ShopID> onShopExited_;
  std::vector<Registered<Shop3D>> _shops;
  std::vector<Registered<ShopSlot>> _shopSlots;
  engine::Ref<Shop3D> _activeShop;
  std::unique_ptr<ShopEnterExitController> _enterExitController;
  std::int32_t _slotInTransactionId = -1;
  bool _teleportToShopAfterRegistration = false;
  ShopID _teleportToShopIdCache{};
  bool _inside = false;
  bool _hudShown = false;
  bool _transactionOpen = false;
};

}  // namespace shops
