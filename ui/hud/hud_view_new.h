#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "app/time/current_time_provider.h"
#include "collecting/charge_tool_view.h"
#include "core/date_time.h"
#include "core/di/container.h"
#include "core/di/scene_object.h"
#include "core/ordered_map.h"
#include "domain/app/currency.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/progress/quest.h"
#include "domain/ui/gui_control_id.h"
#include "domain/ui/ui_types.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "toolkit/ui/widget_wrappers.h"
#include "ui/gui_panel_id.h"
#include "ui/hud/hud_buttons_listener.h"
#include "ui/hud/hud_collectables_view.h"
#include "ui/hud/hud_elements_hider.h"
#include "ui/hud/hud_quest_cooldown_view.h"
#include "ui/hud/neighbour.h"
#include "ui/widgets/currency_hud_view.h"

namespace collecting {
class ChargeToolsModel;
}
namespace online {
class IParentControlMediator;
}

namespace ui {

// The HUD's view on the HUD template: holds the widgets, raises plain events, and keeps the stack of
// windows the currency panel sits on. The HUD mediator drives it.
class HudViewNew : public core::di::SceneObject {
 public:
  engine::Ref<HUDElementsHider> _elementsHider;
  engine::Ref<toolkit::UILabelWrapper> _inventoryCurrentStacksLabel;
  // The offer countdown; the offers' panel component sits on this node.
  engine::Ref<engine::Node> _offerPanel;
  engine::Ref<HUDCollectablesView> _questCollectablesPanel;
  engine::Ref<HUDQuestCooldownView> _questCooldownPanel;
  // Where the spell panel lives.
  engine::Ref<engine::Node> _magicPanel;
  engine::Ref<engine::Node> _magicPanelImage;
  engine::Ref<CurrencyHudView> _currencyHudView;
  engine::Ref<collecting::ChargeToolView> _cameraView;
  engine::Ref<collecting::ChargeToolView> _toolView;
  engine::Ref<engine::Node> _tokenPanel;
  engine::Ref<engine::ui::Button> _outerWindowPanel;
  engine::Ref<engine::ui::Button> _kinzoPanel;

  std::shared_ptr<core::di::Container> Container;

  engine::Event<> HudQuestProgressFinished;
  engine::Event<GuiPanelID> GuiPanelShowRequested;
  engine::Event<> ExitShopButtonClicked;
  engine::Event<> ExitAtticButtonClicked;
  engine::Event<> DebugButtonClicked;
  engine::Event<std::string> CollectableItemClicked;
  engine::Event<app::CurrencyType> BankNavigation;
  engine::Event<collecting::ToolType> ChargeToolClick;
  engine::Event<> AchievementNotificationButtonClicked;
  engine::Event<> PermanentOfferButtonClicked;
  engine::Event<ExtLinkPanelType> OnExtLinkClick;
  engine::Event<> OnExtLinksTimerFinished;

  // Keeps the clock (also for the countdown), maps the tool types to their bars and takes the button row
  // from its own node. One error names each widget the template lacks.
  void Init(std::shared_ptr<app::ICurrentTimeProvider> clock);

  // The currency panel: shown on `parent` (absent: the HUD itself) until the matching hide.
  void ShowCurrencyPanel(engine::Transform* parent);
  void HideCurrencyPanel();
  void CheckCurrencyPanelParent(engine::Transform* parent);
  void SetCurrencyPanelButtonsActive(bool active);
  void UpdateCurrency(int soft, int hard);
  engine::Node* CurrencyPanel() const;
  std::size_t CurrencyPanelStackSize() const { return _currencyPanelParents.size(); }

  // The tool bars.
  void UpdateToolIcons(collecting::ToolType type, engine::ui::Sprite* sprite);
  void UpdateToolBars(collecting::ChargeToolsModel& model);
  void SubscribeForChargeUpdates(std::shared_ptr<collecting::ChargeToolsModel> model);
  collecting::ChargeToolView* Bar(collecting::ToolType type) const;

  void UpdateInventoryView(int currentStacks, int capacity);

  // The tracked quest: the rows of a collect quest, the countdown of a waiting one, nothing else.
  void UpdateQuestView(const progress::IQuest* quest, const std::vector<std::string>& iconNames,
                       const app::AtlasHolder* atlases);
  void ActivateCollectableObject(QuestCollectableItemNew& row, std::shared_ptr<const progress::CollectibleParam> p,
                                 const std::string& iconName, const app::AtlasHolder* atlases);

  void UpdateControlState(GuiControlID id, bool state);
  void UpdateControlActiveState(GuiControlID id, bool active);

  void UpdateOfferPanel(const std::string& name, const std::string& icon, core::DateTime end, core::DateTime start,
                        const app::AtlasHolder* atlases);
  void StopOfferPanel();
  void SetActiveMagicStone(bool active);
  void SetShopExitButtonState(bool active);
  void SetAtticExitButtonState(bool active);
  void SetDebugButtonState(bool active);

  void SwitchExtLinkBtnTo(ExtLinkPanelType type);
  void HideExtLinkButtons();
  // A tick every `minutes` minutes of game time for as long as the view exists.
  void ExtLinksUpdateCycle(int minutes);

  HUDButtonsListener* ButtonsListener() const { return _buttonsListener.Get(); }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Container", Container);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void Listen(bool subscribe);
  void OnChargeUpdated(collecting::ToolType type, float charge);
  void OnCooldownFinished() { HudQuestProgressFinished.Raise(); }
  void OnRowClicked(std::string name) { CollectableItemClicked.Raise(name); }
  void OnToken(bool on);
  void OnHard() { BankNavigation.Raise(app::CurrencyType::Hard); }
  void OnSoft() { BankNavigation.Raise(app::CurrencyType::Soft); }
  void OnCameraBar() { ChargeToolClick.Raise(collecting::ToolType::CameraCharge); }
  void OnSickleBar() { ChargeToolClick.Raise(collecting::ToolType::ShovelCharge); }
  void OnOuterLink() { OnExtLinkClick.Raise(ExtLinkPanelType::OuterWindow); }
  void OnKinzoLink();
  void OnPanelRequested(GuiPanelID id) { GuiPanelShowRequested.Raise(id); }
  void OnExitShop() { ExitShopButtonClicked.Raise(); }
  void OnExitAttic() { ExitAtticButtonClicked.Raise(); }
  void OnDebug() { DebugButtonClicked.Raise(); }
  void OnPermanentOffer() { PermanentOfferButtonClicked.Raise(); }
  void OnAchievement() { AchievementNotificationButtonClicked.Raise(); }
  void SetBarFill(collecting::ToolType type, float charge, float max);

  engine::Ref<HUDButtonsListener> _buttonsListener;
  std::shared_ptr<app::ICurrentTimeProvider> _currentTimeProvider;
  std::vector<engine::Ref<engine::Transform>> _currencyPanelParents;
  core::OrderedMap<collecting::ToolType, engine::Ref<collecting::ChargeToolView>> _view{
      {collecting::ToolType::CameraCharge, {}}, {collecting::ToolType::ShovelCharge, {}}};
  std::shared_ptr<collecting::ChargeToolsModel> chargeModel_;
  Neighbour<online::IParentControlMediator> parentControl_{"ParentControlMediator",
                                                           "the other app's link button does nothing"};
  std::set<std::string> oversizeReported_;
  bool listening_ = false;
};

}  // namespace ui
