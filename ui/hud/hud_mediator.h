#pragma once

#include <memory>
#include <string>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/models/player_model.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/scene_manager.h"
#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/app/currency.h"
#include "domain/progress/quest.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "toolkit/ui/lazy_loader.h"
#include "ui/gui_controls_manager.h"
#include "ui/gui_panel.h"
#include "ui/gui_root.h"
#include "ui/hud/hud_view_new.h"
#include "ui/hud/neighbour.h"
#include "ui/i_hud_mediator.h"

namespace collecting {
class ChargeToolsMediator;
class ChargeToolsModel;
class ICollectableInfoMediator;
}  // namespace collecting
namespace online {
class IBankMediator;
class IOfferMediator;
class PermanentOfferWindow;
}  // namespace online
namespace progress {
class IAchievementMediator;
class ISeasonsManager;
class QuestsModel;
}  // namespace progress
namespace scenarios {
class IHelpArrowController;
}

namespace ui {

// The HUD (panel Hud): currency, the two tool bars, the tracked quest and the help arrow, the offer
// countdown, the inventory fill, the magic stone and the button row. Built once, by whichever call needs it
// first, into its slot of the interface root; never destroyed. It is also the service through which other
// windows move the currency panel and show the shop and attic exit buttons. Main thread only.
class HUDMediator : public core::di::Injectable,
                    public toolkit::LazyLoader<engine::Node>,
                    public IGuiPanel,
                    public IHudMediator {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<progress::QuestsModel> QuestsModel;
  std::shared_ptr<app::AtlasHolder> AtlasList;
  std::shared_ptr<app::ItemsDatabase> ItemsDatabase;
  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<app::ISceneManager> SceneManager;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<IGuiRoot> GuiRoot;
  std::shared_ptr<collecting::ChargeToolsMediator> ChargeToolsMediator;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  std::shared_ptr<progress::ISeasonsManager> SeasonsManager;
  std::shared_ptr<app::PlayerModel> PlayerModel;
  // For the collaborators that may not be built yet, the cheat panel and the current main camera.
  std::shared_ptr<core::di::Container> Container;

  engine::Event<> ShopExitButtonClicked;

  HUDMediator();

  GuiPanelID GuiPanelId() const override { return GuiPanelID::Hud; }
  // Only keeps the root; builds nothing.
  void Initialize(engine::Transform& uiRoot) override;
  void Show() override;
  void Hide() override;

  engine::Event<>& Loaded() override { return loaded_; }
  engine::Event<ExtLinkPanelType>& OnExtLinkClick() override { return onExtLinkClick_; }
  engine::Event<>& OnExtLinksTimerFinished() override { return onExtLinksTimerFinished_; }
  void InitExtLinksUpdatingCycle(int minutes) override;
  void SwitchExtLinkBtnTo(ExtLinkPanelType type) override;
  void HideExtLinkButtons() override;
  void ShowChargeTool(collecting::ToolType tool) override;

  void SetCurrencyPanelState(bool isActive, engine::Transform* parent, bool areButtonsActive) override;
  void UpdateCurrency() override;
  void SetShopExitButtonState(bool active);
  engine::Event<>& AtticExitButtonClicked() override { return atticExitButtonClicked_; }
  void SetAtticExitButtonState(bool active) override;
  engine::Node* MagicView() const override;
  void UpdateOfferHudPanel(std::string offerName, std::string hudIcon, core::DateTime offerEnd,
                           core::DateTime offerStart);
  void StopOfferPanel();
  void ShowPermanentOfferWindow();
  void HidePermanentOfferWindow();
  void ShowBank();
  // The magic stone shows unless the location is the attic. Nothing calls it.
  void SetMagicPanelsState(app::Teleport teleport);

  // The tracked quest.
  void UpdateQuestView();
  void OnMarkedQuestChanged(std::shared_ptr<progress::IQuest> quest);
  void UpdateArrow();
  void OnHudQuestProgressFinished();

  // The tool bars: the owned tool of that type and currency becomes current and shows.
  void OnToolChosen(collecting::ToolType type, app::CurrencyType currency);

  HudViewNew* View() const { return _hudView.Get(); }
  const std::shared_ptr<progress::IQuest>& ActiveQuest() const { return _activeQuest; }
  engine::Node* PermanentOfferWindowNode() const { return _offerWindow.Get(); }

 protected:
  void Load() override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  bool BuildView();
  void OnExitShop() { ShopExitButtonClicked.Raise(); }
  void OnExitAttic() { atticExitButtonClicked_.Raise(); }
  void OnMoneyUpdated(app::CurrencyType) { UpdateCurrency(); }
  void OnPanelRequested(GuiPanelID id);
  void PlayPanelSound(GuiPanelID id);
  void OnControlStateUpdated(GuiControlID id, bool state);
  void OnControlActiveUpdated(GuiControlID id, bool active);
  void InitGUIButtons();
  void UpdateInventoryLabel();
  void OnCapacityIncreased(std::int32_t) { UpdateInventoryLabel(); }
  void OnTeleportComplete(app::Teleport teleport);
  void OnDebugButton();
  void OnCollectableItemClicked(std::string name);
  void OnChargeToolClick(collecting::ToolType tool) { ShowChargeTool(tool); }
  void OnToolChanged(collecting::ToolType type, app::CurrencyType currency);
  void OnAchievementButton();
  void OnBankNavigation(app::CurrencyType type);
  void OnOfferStopped() { StopOfferPanel(); }
  void ToolChosenByWindow(collecting::ToolType type, app::CurrencyType currency) { OnToolChosen(type, currency); }

  engine::Event<> loaded_;
  engine::Event<> atticExitButtonClicked_;
  engine::Event<ExtLinkPanelType> onExtLinkClick_;
  engine::Event<> onExtLinksTimerFinished_;

  engine::Ref<HudViewNew> _hudView;
  engine::Ref<engine::Node> _offerWindow;
  engine::Ref<online::PermanentOfferWindow> _permanentOfferWindow;
  std::shared_ptr<progress::IQuest> _activeQuest;
  engine::Ref<engine::Transform> _uiRoot;
  bool templateReported_ = false;

  Neighbour<scenarios::IHelpArrowController> helpArrow_{"HelpArrowController", "steering the help arrow does nothing"};
  Neighbour<online::IOfferMediator> offerMediator_{"OfferMediator", "the offer countdown does nothing"};
  Neighbour<online::IBankMediator> bankMediator_{"BankMediator", "opening the bank does nothing"};
  Neighbour<progress::IAchievementMediator> achievementMediator_{"AchievementMediator",
                                                                 "the achievement notice does nothing"};
  Neighbour<collecting::ICollectableInfoMediator> collectableInfo_{"CollectableInfoMediator",
                                                                   "a tap on a quest row does nothing"};
};

}  // namespace ui
