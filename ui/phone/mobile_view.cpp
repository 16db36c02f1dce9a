/*
 * Switches the phone between its home page and its tabs, and keeps the clock, the nature icons and
 * the buttons' visibility up to date. OnCreate finds the tabs and wires the buttons; the tabs'
 * close events are followed only between OnEnable and OnDisable. Opening a tab hides _main, sets
 * _tabOpen, shows the tab and raises MobilePanelClick; the tab's close event runs ClickBackPanel,
 * which reverses this and raises MobilePanelHide. The mediator listens to both events to move the
 * currency panel.
 */
#include "ui/phone/mobile_view.h"

#include <cstdio>
#include <utility>

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"

namespace ui {

void MobileView::DeclareFields(engine::FieldSink& f) {
  f("_closeButton", _closeButton);
  f("_faderButton", _faderButton);
  f("_messagesButton", _messagesButton);
  f("_questsButton", _questsButton);
  f("_dailyQuestsButton", _dailyQuestsButton);
  f("_bankButton", _bankButton);
  f("_settingsButton", _settingsButton);
  f("_friendsButton", _friendsButton);
  f("_encyclopediaButton", _encyclopediaButton);
  f("_achievementsButton", _achievementsButton);
  f("_mapButton", _mapButton);
  f("_inventoryButton", _inventoryButton);
  // The four place names of the template give nodes, not tabs: they are bound to the node fields
  // here, and FindTabs fills the tab fields from them.
  f("_messagesPlace", _messagesNode);
  f("_questsPlace", _questsNode);
  f("_dailyQuestsPlace", _dailyQuestsNode);
  f("_optionsPlace", _optionsNode);
  f("_dateLabel", _dateLabel);
  f("_timeLabel", _timeLabel);
  f("_main", _main);
  f("_rainIcon", _rainIcon);
  f("_morningIcon", _morningIcon);
  f("_afternoonIcon", _afternoonIcon);
  f("_eveningIcon", _eveningIcon);
  f("_nightIcon", _nightIcon);
  core::di::SceneObject::DeclareFields(f);
}

// Only reports: a phone with gaps still goes on to be wired. The four tab places are absent from
// this list because FindTabs reports them itself.
void MobileView::ReportMissingFields() {
  const std::pair<const char*, bool> fields[] = {
      {"_closeButton", _closeButton.Get() != nullptr},
      {"_faderButton", _faderButton.Get() != nullptr},
      {"_messagesButton", _messagesButton.Get() != nullptr},
      {"_questsButton", _questsButton.Get() != nullptr},
      {"_dailyQuestsButton", _dailyQuestsButton.Get() != nullptr},
      {"_bankButton", _bankButton.Get() != nullptr},
      {"_settingsButton", _settingsButton.Get() != nullptr},
      {"_friendsButton", _friendsButton.Get() != nullptr},
      {"_encyclopediaButton", _encyclopediaButton.Get() != nullptr},
      {"_achievementsButton", _achievementsButton.Get() != nullptr},
      {"_mapButton", _mapButton.Get() != nullptr},
      {"_inventoryButton", _inventoryButton.Get() != nullptr},
      {"_dateLabel", _dateLabel.Get() != nullptr},
      {"_timeLabel", _timeLabel.Get() != nullptr},
      {"_main", _main.Get() != nullptr},
      {"_rainIcon", _rainIcon.Get() != nullptr},
      {"_morningIcon", _morningIcon.Get() != nullptr},
      {"_afternoonIcon", _afternoonIcon.Get() != nullptr},
      {"_eveningIcon", _eveningIcon.Get() != nullptr},
      {"_nightIcon", _nightIcon.Get() != nullptr},
  };
  for (const auto& [name, present] : fields)
    if (!present) engine::Log::Error(std::string("[MobileView] The phone has no ") + name, this);
}

// A tab field left as it was (set by hand, as in a test) is kept; one that names a node takes the node's tab.
void MobileView::FindTabs() {
  const struct {
    const char* name;
    engine::Ref<engine::Node>* node;
    engine::Ref<IMobileTab>* tab;
  } places[] = {
      {"_messagesPlace", &_messagesNode, &_messagesPlace},
      {"_questsPlace", &_questsNode, &_questsPlace},
      {"_dailyQuestsPlace", &_dailyQuestsNode, &_dailyQuestsPlace},
      {"_optionsPlace", &_optionsNode, &_optionsPlace},
  };
  for (const auto& place : places) {
    if (place.tab->Get()) continue;
    engine::Node* node = place.node->Get();
    if (!node) {
      engine::Log::Error(std::string("[MobileView] The phone has no ") + place.name, this);
      continue;
    }
    auto* tab = node->GetComponent<IMobileTab>();
    // IMobileTab is not itself a component, so the cast crosses over to the object's engine side,
    // which the reference is made from. A null tab casts to null, so one check covers both a node
    // without a tab and a tab that is no component.
    auto* component = dynamic_cast<engine::Component*>(tab);
    if (!component) {
      engine::Log::Error(std::string("[MobileView] The phone's ") + place.name + " '" + node->GetName() +
                             "' holds no tab: its button does nothing",
                         this);
      continue;
    }
    *place.tab = engine::RefCast<IMobileTab>(engine::Ref<engine::Component>::FromThis(component));
  }
}

void MobileView::OnCreate() {
  core::di::SceneObject::OnCreate();
  ReportMissingFields();
  // Has to come before ListenTabs: a tab not found by then would be skipped, and _tabsListened
  // would keep a repeated call from catching up.
  FindTabs();
  ListenButtons(true);
}

void MobileView::OnDestroy() { ListenButtons(false); }

void MobileView::ListenButtons(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using V = MobileView;
  constexpr auto click = &engine::ui::Button::onClick;
  wire(_closeButton, click, engine::MakeDelegate(this, &V::OnClose));
  wire(_faderButton, click, engine::MakeDelegate(this, &V::OnClose));
  wire(_bankButton, click, engine::MakeDelegate(this, &V::OnBank));
  wire(_encyclopediaButton, click, engine::MakeDelegate(this, &V::OnEncyclopedia));
  wire(_achievementsButton, click, engine::MakeDelegate(this, &V::OnAchievements));
  wire(_mapButton, click, engine::MakeDelegate(this, &V::OnMap));
  wire(_inventoryButton, click, engine::MakeDelegate(this, &V::OnInventory));
  wire(_messagesButton, click, engine::MakeDelegate(this, &V::OnMessages));
  wire(_questsButton, click, engine::MakeDelegate(this, &V::OnQuests));
  wire(_dailyQuestsButton, click, engine::MakeDelegate(this, &V::OnDailyQuests));
  wire(_settingsButton, click, engine::MakeDelegate(this, &V::OnSettings));
}

void MobileView::ListenTabs(bool subscribe) {
  // Keeps a repeated call from wiring the tabs twice, which would run ClickBackPanel twice for one
  // press of a back button.
  if (_tabsListened == subscribe) return;
  _tabsListened = subscribe;
  const engine::EventWiring wire(subscribe);
  for (const auto* place : {&_messagesPlace, &_questsPlace, &_dailyQuestsPlace, &_optionsPlace})
    if (IMobileTab* tab = place->Get()) wire(tab->CloseTab(), engine::MakeDelegate(this, &MobileView::ClickBackPanel));
}

void MobileView::OnEnable() {
  ListenTabs(true);
  // Sets the labels at once, so a reopened phone does not show the time of its last closing until
  // the next Update.
  UpdateClock();
}

// A phone closed over a tab opens on its home page next time; the currency panel is the mediator's to move.
void MobileView::OnDisable() {
  ListenTabs(false);
  // ClickBackPanel leaves _currentButton set, so once a tab has been opened this also runs when
  // the phone is closed from its home page, and then merely repeats the same state.
  if (IMobileTab* tab = _currentButton.Get()) {
    engine::SetActive(_main, true);
    _tabOpen = false;
    tab->Hide();
  }
}

void MobileView::Update() { UpdateClock(); }

void MobileView::UpdateClock() {
  if (!CurrentTimeProvider) return;
  const core::DateTime local = CurrentTimeProvider->CurrentTimeUtc().ToLocalTime();
  if (auto* label = _timeLabel.Get()) label->text(TimeText(local));
  if (auto* label = _dateLabel.Get()) label->text(DateText(local));
}

// Hour 7, minute 5 gives "07:05": five characters and the terminator, within the eight of the
// buffer.
std::string MobileView::TimeText(const core::DateTime& moment) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", moment.Hour(), moment.Minute());
  return text;
}

// Day first: day 3 of month 4 in 2024 gives "03/04/2024", ten characters and the terminator.
std::string MobileView::DateText(const core::DateTime& moment) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", moment.Day(), moment.Month(), moment.Year());
  return text;
}

// At most one time-of-day icon is up, as all four are compared with one value; rain is
// independent, so a rainy evening shows two icons.
void MobileView::UpdateNatureMarkers(app::LightCycle lightCycle, app::Weather weather) {
  engine::SetActive(_morningIcon, lightCycle == app::LightCycle::Morning);
  engine::SetActive(_afternoonIcon, lightCycle == app::LightCycle::Afternoon);
  engine::SetActive(_eveningIcon, lightCycle == app::LightCycle::Evening);
  engine::SetActive(_nightIcon, lightCycle == app::LightCycle::Night);
  engine::SetActive(_rainIcon, weather == app::Weather::Rain);
}

// The mediator passes on the state of every control, not only the phone's, so ids without a button
// here reach the default and change nothing.
void MobileView::UpdateControlState(GuiControlID id, bool state) {
  switch (id) {
    case GuiControlID::FamiliarpediaButton: engine::SetActive(_encyclopediaButton, state); break;
    case GuiControlID::InventoryButton: engine::SetActive(_inventoryButton, state); break;
    case GuiControlID::MessagesButton: engine::SetActive(_messagesButton, state); break;
    case GuiControlID::QuestsButton: engine::SetActive(_questsButton, state); break;
    case GuiControlID::DailyQuestsButton: engine::SetActive(_dailyQuestsButton, state); break;
    case GuiControlID::MapButton: engine::SetActive(_mapButton, state); break;
    case GuiControlID::AchievementsMobileButton: engine::SetActive(_achievementsButton, state); break;
    default: break;
  }
}

// Turns the bare pointer an event carries into the stored reference. Null, or a tab that is not
// one of the four, gives an empty reference, on which ClickMobilePanel and ClickBackPanel do
// nothing.
engine::Ref<IMobileTab> MobileView::RefOf(IMobileTab* tab) const {
  for (const auto* place : {&_messagesPlace, &_questsPlace, &_dailyQuestsPlace, &_optionsPlace})
    if (tab && place->Get() == tab) return *place;
  return {};
}

void MobileView::ClickMobilePanel(IMobileTab* tab) {
  engine::Ref<IMobileTab> ref = RefOf(tab);
  if (!ref.Get()) return;
  _currentButton = ref;
  engine::SetActive(_main, false);
  _tabOpen = true;
  tab->Show();
  // Raised last, so a listener already finds the home page hidden, _tabOpen true and the tab
  // shown.
  MobilePanelClick.Raise();
}

void MobileView::ClickBackPanel(IMobileTab* tab) {
  engine::Ref<IMobileTab> ref = RefOf(tab);
  if (!ref.Get()) return;
  _currentButton = ref;
  engine::SetActive(_main, true);
  _tabOpen = false;
  tab->Hide();
  // The mediator answers by taking the currency panel back if it does not hold it, so the home
  // page is switched on before this.
  MobilePanelHide.Raise();
}

}  // namespace ui
