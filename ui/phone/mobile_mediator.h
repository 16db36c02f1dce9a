#pragma once

#include <memory>

#include "app/scenes/prefabs_provider.h"
#include "collecting/i_encyclopedia_mediator.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/collecting/i_magic_mediator.h"
#include "domain/ui/gui_control_id.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "online/i_bank_mediator.h"
#include "progress/i_achievement_mediator.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_panel.h"
#include "ui/hud/neighbour.h"
#include "ui/i_hud_mediator.h"
#include "ui/inventory/inventory_mediator.h"
#include "ui/phone/i_mobile_mediator.h"
#include "ui/phone/mobile_view.h"
#include "world/day_light_controller.h"
#include "world/nature_controller.h"

namespace ui {

// The phone window (Mobile), the game's main menu: built once at start-up into its layer slot, it opens the
// bank, the encyclopedia, the achievements, the map and the inventory directly over itself (no
// GuiPanelShown for them) and switches between its home page and its tabs. While open it holds the HUD's
// currency panel, except while a tab covers the home page. The bank, the encyclopedia, the achievements and
// the spell system may not be built yet: their buttons then do nothing, with one line each per run.
// Container singleton; main thread only.
class MobileMediator : public core::di::Injectable, public IGuiPanel, public IMobileMediator {
 public:
  // Raised after every Hide.
  engine::Event<> OnHideWindow;

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<world::NatureController> NatureController;
  std::shared_ptr<world::DayLightController> DayLightController;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  std::shared_ptr<ui::InventoryMediator> InventoryMediator;
  std::shared_ptr<IHudMediator> HudMediator;
  // The map's window as the registry knows it (the panel named Map).
  std::shared_ptr<IGuiPanel> MapMediator;
  // For the neighbours that may not be built yet.
  std::shared_ptr<core::di::Container> Container;

  MobileMediator() = default;
  MobileMediator(const MobileMediator&) = delete;
  MobileMediator& operator=(const MobileMediator&) = delete;
  ~MobileMediator() override;

  GuiPanelID GuiPanelId() const override { return GuiPanelID::Mobile; }
  // Builds the view from the Mobile template into its slot, hidden, and wires it.
  void Initialize(engine::Transform& uiRoot) override;
  void Show() override;
  void Hide() override;
  bool IsWindowActive() const;

  // The currency panel onto the phone, respectively back to where it was before.
  void ShowCurrencyPanel();
  void HideCurrencyPanel();

  void OpenBank();
  void OpenEncyclopedia();
  void OpenAchievements();
  void OpenMap() override;
  void OpenInventory();
  void OnStateUpdated(GuiControlID id, bool state);

  MobileView* View() const { return _mobileView.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void UpdateNatureMarkers();
  void OnTabClosed();
  void OnBankHidden();
  void ListenView(bool subscribe);
  void SubscribeServices();

  engine::Ref<MobileView> _mobileView;
  bool _viewListened = false;
  // Whether the panel's stack holds this window's push: a pop is made only for a push of its own.
  bool _holdsCurrencyPanel = false;
  Neighbour<online::IBankMediator> _bank{"BankMediator", "opening the bank does nothing", "Phone"};
  Neighbour<collecting::IEncyclopediaMediator> _encyclopedia{"EncyclopediaMediator",
                                                             "opening the encyclopedia does nothing", "Phone"};
  Neighbour<progress::IAchievementMediator> _achievements{"AchievementMediator",
                                                          "opening the achievements does nothing", "Phone"};
  Neighbour<collecting::IMagicMediator> _magic{"MagicMediator", "the teleport video does not close the phone",
                                               "Phone"};
};

}  // namespace ui
