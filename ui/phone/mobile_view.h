#pragma once

#include <memory>
#include <string>

#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "core/di/scene_object.h"
#include "domain/app/collectible_flags.h"
#include "domain/ui/gui_control_id.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "toolkit/ui/widget_wrappers.h"
#include "ui/phone/i_mobile_tab.h"

namespace ui {

// The phone: a home page with the clock, the date, the time-of-day and rain markers and the buttons that
// open other windows or one of the four tabs (messages, quests, daily quests, options) over it. A tab's own
// back button brings the home page back; a phone closed while a tab is open opens on the home page. The
// clock follows the game clock in the device's time zone while the phone is visible.
//
// The tabs are found by node: each tab field names a node of the template, and the tab is the first
// component there that implements IMobileTab, so any tab class can sit there without this view knowing it.
// A node without one is reported once, naming the field, and its button does nothing.
class MobileView : public core::di::SceneObject {
 public:
  engine::Event<> CloseButtonClicked;
  engine::Event<> OpenBankClick;
  engine::Event<> OpenEncyclopediaClick;
  engine::Event<> OpenAchievementsClick;
  engine::Event<> OpenMapClick;
  engine::Event<> OpenInventoryClick;
  // A tab was opened, respectively closed by its back button.
  engine::Event<> MobilePanelClick;
  engine::Event<> MobilePanelHide;

  engine::Ref<engine::ui::Button> _closeButton;
  // The dimmed backdrop around the phone.
  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::ui::Button> _messagesButton;
  engine::Ref<engine::ui::Button> _questsButton;
  engine::Ref<engine::ui::Button> _dailyQuestsButton;
  engine::Ref<engine::ui::Button> _bankButton;
  engine::Ref<engine::ui::Button> _settingsButton;
  engine::Ref<engine::ui::Button> _friendsButton;
  engine::Ref<engine::ui::Button> _encyclopediaButton;
  engine::Ref<engine::ui::Button> _achievementsButton;
  engine::Ref<engine::ui::Button> _mapButton;
  engine::Ref<engine::ui::Button> _inventoryButton;

  // The tabs, found at creation on the nodes the fields of the same name point at.
  engine::Ref<IMobileTab> _messagesPlace;
  engine::Ref<IMobileTab> _questsPlace;
  engine::Ref<IMobileTab> _dailyQuestsPlace;
  engine::Ref<IMobileTab> _optionsPlace;

  engine::Ref<toolkit::UILabelWrapper> _dateLabel;
  engine::Ref<toolkit::UILabelWrapper> _timeLabel;
  // The home page.
  engine::Ref<engine::Node> _main;
  engine::Ref<engine::Node> _rainIcon;
  engine::Ref<engine::Node> _morningIcon;
  engine::Ref<engine::Node> _afternoonIcon;
  engine::Ref<engine::Node> _eveningIcon;
  engine::Ref<engine::Node> _nightIcon;

  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;

  // Each time-of-day marker is on exactly when the phase equals it, the rain marker when the weather is rain.
  void UpdateNatureMarkers(app::LightCycle lightCycle, app::Weather weather);
  // Shows or hides the button of that control; controls without a button on the phone are ignored.
  void UpdateControlState(GuiControlID id, bool state);
  // Covers the home page with the tab; a missing tab does nothing.
  void ClickMobilePanel(IMobileTab* tab);
  // Takes the tab away and shows the home page again.
  void ClickBackPanel(IMobileTab* tab);
  // Whether a tab covers the home page.
  bool IsTabOpen() const { return _tabOpen; }
  // The tab most recently opened or closed; absent until the first.
  IMobileTab* CurrentTab() const { return _currentButton.Get(); }

  // "HH:mm" and "dd/MM/yyyy" of a moment as it reads.
  static std::string TimeText(const core::DateTime& moment);
  static std::string DateText(const core::DateTime& moment);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CurrentTimeProvider", CurrentTimeProvider);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void ReportMissingFields();
  void FindTabs();
  void ListenButtons(bool subscribe);
  void ListenTabs(bool subscribe);
  void UpdateClock();
  engine::Ref<IMobileTab> RefOf(IMobileTab* tab) const;

  void OnClose() { CloseButtonClicked.Raise(); }
  void OnBank() { OpenBankClick.Raise(); }
  void OnEncyclopedia() { OpenEncyclopediaClick.Raise(); }
  void OnAchievements() { OpenAchievementsClick.Raise(); }
  void OnMap() { OpenMapClick.Raise(); }
  void OnInventory() { OpenInventoryClick.Raise(); }
  void OnMessages() { ClickMobilePanel(_messagesPlace.Get()); }
  void OnQuests() { ClickMobilePanel(_questsPlace.Get()); }
  void OnDailyQuests() { ClickMobilePanel(_dailyQuestsPlace.Get()); }
  void OnSettings() { ClickMobilePanel(_optionsPlace.Get()); }

  // The nodes the tab fields name in the template.
  engine::Ref<engine::Node> _messagesNode;
  engine::Ref<engine::Node> _questsNode;
  engine::Ref<engine::Node> _dailyQuestsNode;
  engine::Ref<engine::Node> _optionsNode;

  engine::Ref<IMobileTab> _currentButton;
  bool _tabOpen = false;
  bool _tabsListened = false;
};

}  // namespace ui
