/*
 * Stands between the HUD's widgets and the code that drives it: taps come out as the view's own
 * events, save for the token toggle, which is handled here, and outside calls become changes to
 * widgets. Init stores the clock, fills the tool map and finds the button row; it has to run
 * before OnStart, which wires the taps through Listen, and OnDestroy undoes that. Init logs a
 * missing widget and goes on, so methods that dereference a widget test its Ref first. The
 * currency panel follows a stack of parents, and the tool bars follow a shared charge model.
 */
#include "ui/hud/hud_view_new.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "collecting/charge_tools_model.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"
#include "online/i_offer_panel.h"
#include "online/i_parent_control_mediator.h"

namespace ui {
namespace {

using collecting::ToolType;

// The fill of a bar: 0 without a maximum, never outside [0, 1], never NaN.
float Fill(float charge, float max) {
  // The negated test also catches a NaN maximum, which max <= 0 would let through. With a usable
  // maximum, 30 of 120 gives 0.25 and 150 of 120 is cut to 1.
  if (!(max > 0.f)) return 0.f;
  const float fill = charge / max;
  // Comparisons with NaN are false, so clamp would hand it on unchanged. Infinity divided by
  // infinity is one way to arrive here.
  if (std::isnan(fill)) return 0.f;
  return std::clamp(fill, 0.f, 1.f);
}

using engine::SetActive;

}  // namespace

void HudViewNew::DeclareFields(engine::FieldSink& f) {
  f("_elementsHider", _elementsHider);
  f("_inventoryCurrentStacksLabel", _inventoryCurrentStacksLabel);
  f("_offerPanel", _offerPanel);
  f("_questCollectablesPanel", _questCollectablesPanel);
  f("_questCooldownPanel", _questCooldownPanel);
  f("_magicPanel", _magicPanel);
  f("_magicPanelImage", _magicPanelImage);
  f("_currencyHudView", _currencyHudView);
  f("_cameraView", _cameraView);
  f("_toolView", _toolView);
  f("_tokenPanel", _tokenPanel);
  f("_outerWindowPanel", _outerWindowPanel);
  f("_kinzoPanel", _kinzoPanel);
  core::di::SceneObject::DeclareFields(f);
}

void HudViewNew::Init(std::shared_ptr<app::ICurrentTimeProvider> clock) {
  _currentTimeProvider = std::move(clock);
  // Init alone sets this Ref. If Listen(true) ran first it would skip the button row, and its flag
  // would then turn a later Listen(true) away, leaving those buttons without handlers.
  if (auto* listener = GetNode().GetComponent<HUDButtonsListener>())
    _buttonsListener = engine::Ref<HUDButtonsListener>::FromThis(listener);
  // The map is created with an empty Ref for both types, so Bar returns null until these two lines
  // put in the template's bars.
  _view.insert_or_assign(ToolType::CameraCharge, _cameraView);
  _view.insert_or_assign(ToolType::ShovelCharge, _toolView);
  if (auto* cooldown = _questCooldownPanel.Get()) {
    cooldown->SetClock(_currentTimeProvider);
    // This subscription is made outside Listen, so OnDestroy has to drop it separately.
    cooldown->HudQuestProgressFinished.Subscribe(engine::MakeDelegate(this, &HudViewNew::OnCooldownFinished));
  }
  auto check = [](bool present, const char* field) {
    if (!present) engine::Log::Error(std::string("[HUD] The HUD template has no ") + field);
  };
  check(_elementsHider.Get(), "_elementsHider");
  check(_inventoryCurrentStacksLabel.Get(), "_inventoryCurrentStacksLabel");
  check(_offerPanel.Get(), "_offerPanel");
  check(_questCollectablesPanel.Get(), "_questCollectablesPanel");
  check(_questCooldownPanel.Get(), "_questCooldownPanel");
  check(_magicPanel.Get(), "_magicPanel");
  check(_magicPanelImage.Get(), "_magicPanelImage");
  check(_currencyHudView.Get(), "_currencyHudView");
  check(_cameraView.Get(), "_cameraView");
  check(_toolView.Get(), "_toolView");
  check(_tokenPanel.Get(), "_tokenPanel");
  check(_outerWindowPanel.Get(), "_outerWindowPanel");
  check(_kinzoPanel.Get(), "_kinzoPanel");
  check(_buttonsListener.Get(), "HUDButtonsListener");
}

void HudViewNew::OnStart() { Listen(true); }

void HudViewNew::OnDestroy() {
  Listen(false);
  if (auto* cooldown = _questCooldownPanel.Get())
    cooldown->HudQuestProgressFinished.Unsubscribe(engine::MakeDelegate(this, &HudViewNew::OnCooldownFinished));
  // The model is shared and may outlive the view, so its event must not keep a delegate to this
  // object.
  if (chargeModel_)
    chargeModel_->ChargeUpdated.Unsubscribe(engine::MakeDelegate(this, &HudViewNew::OnChargeUpdated));
  chargeModel_.reset();
}

void HudViewNew::Listen(bool subscribe) {
  // Makes repeated calls harmless: a second Listen(true) would otherwise go through the
  // subscriptions again, and a second Listen(false) through the removals.
  if (listening_ == subscribe) return;
  listening_ = subscribe;
  // One bool decides whether wire adds or removes a delegate. Both directions therefore walk the
  // same list below, and a widget added to it is released as well as subscribed.
  const engine::EventWiring wire(subscribe);
  using V = HudViewNew;
  if (HUDButtonsListener* l = _buttonsListener.Get()) {
    wire(l->GuiPanelShowRequested, engine::MakeDelegate(this, &V::OnPanelRequested));
    wire(l->ExitShopButtonClicked, engine::MakeDelegate(this, &V::OnExitShop));
    wire(l->ExitAtticButtonClicked, engine::MakeDelegate(this, &V::OnExitAttic));
    wire(l->DebugButtonClicked, engine::MakeDelegate(this, &V::OnDebug));
    wire(l->PermanentOfferButtonClicked, engine::MakeDelegate(this, &V::OnPermanentOffer));
    wire(l->AchievementNotificationButtonClicked, engine::MakeDelegate(this, &V::OnAchievement));
    wire(l->TokenToggleClicked, engine::MakeDelegate(this, &V::OnToken));
  }
  // Rows are wired from the list as it stands now; a row that joins it later gets no tap handler
  // from this pass.
  if (HUDCollectablesView* rows = _questCollectablesPanel.Get())
    for (const auto& row : rows->QuestItems())
      if (QuestCollectableItemNew* r = row.Get())
        wire(r->QuestCollectItemNameClicked, engine::MakeDelegate(this, &V::OnRowClicked));
  if (CurrencyHudView* currency = _currencyHudView.Get()) {
    if (auto* hard = currency->Hard.Get()) wire(hard->onClick, engine::MakeDelegate(this, &V::OnHard));
    if (auto* soft = currency->Soft.Get()) wire(soft->onClick, engine::MakeDelegate(this, &V::OnSoft));
  }
  if (auto* camera = _cameraView.Get())
    if (auto* button = camera->Button.Get()) wire(button->onClick, engine::MakeDelegate(this, &V::OnCameraBar));
  if (auto* sickle = _toolView.Get())
    if (auto* button = sickle->Button.Get()) wire(button->onClick, engine::MakeDelegate(this, &V::OnSickleBar));
  if (auto* outer = _outerWindowPanel.Get()) wire(outer->onClick, engine::MakeDelegate(this, &V::OnOuterLink));
  if (auto* kinzo = _kinzoPanel.Get()) wire(kinzo->onClick, engine::MakeDelegate(this, &V::OnKinzoLink));
}

void HudViewNew::OnToken(bool on) { SetActive(_tokenPanel, on); }

// The other app's store page leaves the game: only a parent's yes lets the tap through.
void HudViewNew::OnKinzoLink() {
  // Looked up at each tap, so a mediator registered after the HUD was set up is still found.
  // Without one the tap ends here and no event is raised.
  online::IParentControlMediator* gate = parentControl_.Get(Container.get());
  if (!gate) return;
  auto self = engine::Ref<HudViewNew>::FromThis(this);
  // The callback holds a Ref instead of a bare this and resolves it when the answer comes, so a
  // view that is gone by then is not touched.
  gate->CheckAge([self](bool passed) {
    if (HudViewNew* view = self.Get(); view && passed) view->OnExtLinkClick.Raise(ExtLinkPanelType::Kinzo);
  });
}

// --- currency panel

engine::Node* HudViewNew::CurrencyPanel() const {
  CurrencyHudView* panel = _currencyHudView.Get();
  return panel ? &panel->GetNode() : nullptr;
}

void HudViewNew::ShowCurrencyPanel(engine::Transform* parent) {
  if (engine::Node* panel = CurrencyPanel()) panel->SetActive(true);
  engine::Transform* target = parent ? parent : &GetNode().GetTransform();
  // Pushed even when the template has no currency panel, which keeps shows and hides paired. Show
  // on A and then on B leaves the stack at A, B; the first hide moves the panel back to A, the
  // second empties the stack, switches the panel off and returns it to the HUD.
  _currencyPanelParents.push_back(engine::Ref<engine::Transform>::FromThis(target));
  CheckCurrencyPanelParent(target);
}

void HudViewNew::HideCurrencyPanel() {
  // A hide without a matching show pops nothing and goes on as for an empty stack.
  if (!_currencyPanelParents.empty()) _currencyPanelParents.pop_back();
  engine::Transform* parent = _currencyPanelParents.empty() ? nullptr : _currencyPanelParents.back().Get();
  // Null means that the stack is empty or that the Ref on top no longer resolves; either way there
  // is no window to show the panel on.
  if (!parent)
    if (engine::Node* panel = CurrencyPanel()) panel->SetActive(false);
  CheckCurrencyPanelParent(parent);
}

void HudViewNew::CheckCurrencyPanelParent(engine::Transform* parent) {
  engine::Node* panel = CurrencyPanel();
  if (!panel) return;
  engine::Transform& transform = panel->GetTransform();
  // On a window the panel goes last among the children; back on the HUD it goes first. Since the
  // order is set anew on each move, it does not depend on where the panel was before.
  if (parent) {
    transform.SetParent(parent, true);
    transform.SetAsLastSibling();
  } else {
    transform.SetParent(&GetNode().GetTransform(), true);
    transform.SetAsFirstSibling();
  }
}

void HudViewNew::SetCurrencyPanelButtonsActive(bool active) {
  if (CurrencyHudView* panel = _currencyHudView.Get()) panel->SetButtonsActive(active);
}

void HudViewNew::UpdateCurrency(int soft, int hard) {
  if (CurrencyHudView* panel = _currencyHudView.Get()) panel->UpdateCurrency(soft, hard);
}

// --- tool bars

collecting::ChargeToolView* HudViewNew::Bar(ToolType type) const {
  auto it = _view.find(type);
  return it == _view.end() ? nullptr : it->second.Get();
}

void HudViewNew::UpdateToolIcons(ToolType type, engine::ui::Sprite* sprite) {
  // Tool types other than CameraCharge fall to the shovel bar here. SetBarFill has no such
  // fallback: a type that is not a key of the map finds no bar and changes nothing.
  collecting::ChargeToolView* bar = Bar(type == ToolType::CameraCharge ? ToolType::CameraCharge : ToolType::ShovelCharge);
  if (!bar || !sprite) return;
  if (auto* image = bar->ToolImage.Get()) image->SetSprite(engine::Ref<engine::ui::Sprite>::FromThis(sprite));
}

void HudViewNew::SetBarFill(ToolType type, float charge, float max) {
  collecting::ChargeToolView* bar = Bar(type);
  if (!bar) return;
  if (auto* image = bar->ProgressImage.Get()) image->SetFillAmount(Fill(charge, max));
}

void HudViewNew::UpdateToolBars(collecting::ChargeToolsModel& model) {
  for (ToolType type : {ToolType::CameraCharge, ToolType::ShovelCharge})
    SetBarFill(type, static_cast<float>(model.GetCharge(type)), static_cast<float>(model.GetMaxCharge(type)));
}

void HudViewNew::SubscribeForChargeUpdates(std::shared_ptr<collecting::ChargeToolsModel> model) {
  // The old model is left before the new one is taken, so just one model drives the bars. Passing
  // the same model again still leaves a single subscription, and passing null only ends the
  // current one.
  if (chargeModel_)
    chargeModel_->ChargeUpdated.Unsubscribe(engine::MakeDelegate(this, &HudViewNew::OnChargeUpdated));
  chargeModel_ = std::move(model);
  if (chargeModel_) chargeModel_->ChargeUpdated.Subscribe(engine::MakeDelegate(this, &HudViewNew::OnChargeUpdated));
}

// The event's charge belongs to the variant that changed, which need not be the one in use: the bar shows
// the current tool's charge.
void HudViewNew::OnChargeUpdated(ToolType type, float /*charge*/) {
  // Types without a bar are dropped before the model is asked for anything.
  if (!chargeModel_ || !Bar(type)) return;
  SetBarFill(type, static_cast<float>(chargeModel_->GetCharge(type)),
             static_cast<float>(chargeModel_->GetMaxCharge(type)));
}

void HudViewNew::UpdateInventoryView(int currentStacks, int capacity) {
  if (auto* label = _inventoryCurrentStacksLabel.Get())
    label->SetText(std::to_string(currentStacks) + "/" + std::to_string(capacity));
}

// --- quest panel

void HudViewNew::UpdateQuestView(const progress::IQuest* quest, const std::vector<std::string>& iconNames,
                                 const app::AtlasHolder* atlases) {
  HUDCollectablesView* collect = _questCollectablesPanel.Get();
  HUDQuestCooldownView* cooldown = _questCooldownPanel.Get();
  // Both panels and the rows are hidden first, so a change from a collect quest to a waiting one,
  // or to a shorter list, leaves nothing of the old quest on screen. A null quest stops after this
  // step.
  if (collect) {
    collect->GetNode().SetActive(false);
    for (const auto& row : collect->QuestItems()) SetActive(row, false);
  }
  if (cooldown) cooldown->GetNode().SetActive(false);
  if (!quest) return;
  switch (quest->GetQuestType()) {
    case progress::QuestType::Collect: {
      if (!collect) return;
      collect->GetNode().SetActive(true);
      const auto& params = quest->GetCollectibleParams();
      const auto& rows = collect->QuestItems();
      // The size test comes first, so an id is stored only for a quest that has too many items.
      // insert reports true just the first time, which limits the warning to one per quest id
      // however often the view is refreshed.
      if (params.size() > rows.size() && oversizeReported_.insert(quest->GetId()).second) {
        engine::Log::Warning("[HUD] Quest " + quest->GetId() + " has " + std::to_string(params.size()) +
                             " items; the HUD shows " + std::to_string(rows.size()));
      }
      // Stops at the shorter list: 5 requirements on 3 rows show the first 3, and 2 requirements
      // leave the third row hidden.
      for (std::size_t i = 0; i < params.size() && i < rows.size(); ++i) {
        QuestCollectableItemNew* row = rows[i].Get();
        if (!row) continue;
        row->GetNode().SetActive(true);
        // Icon names are matched to requirements by index. When that list is shorter, the row gets
        // an empty name and is still built.
        ActivateCollectableObject(*row, params[i], i < iconNames.size() ? iconNames[i] : std::string(), atlases);
      }
      break;
    }
    case progress::QuestType::WaitTime:
      if (!cooldown) return;
      cooldown->GetNode().SetActive(true);
      // A wait without length raises HudQuestProgressFinished from inside this call, so listeners
      // can run before UpdateQuestView returns. A wait whose target has merely passed ends in the
      // panel's next Update.
      cooldown->Reset(*quest);
      break;
    default: break;
  }
}

void HudViewNew::ActivateCollectableObject(QuestCollectableItemNew& row,
                                           std::shared_ptr<const progress::CollectibleParam> p,
                                           const std::string& iconName, const app::AtlasHolder* atlases) {
  row.BuildItem(std::move(p), iconName, atlases);
}

// --- switches

void HudViewNew::UpdateControlState(GuiControlID id, bool state) {
  switch (id) {
    // This is the same node that SetActiveMagicStone switches, so whichever call comes last
    // decides.
    case GuiControlID::MagicControl: SetActive(_magicPanelImage, state); break;
    case GuiControlID::OfferButton: SetActive(_offerPanel, state); break;
    case GuiControlID::CameraChargeButton: SetActive(_cameraView, state); break;
    case GuiControlID::ToolChargeButton: SetActive(_toolView, state); break;
    // Ids without a node of their own in this view are left to the button row.
    default:
      if (HUDButtonsListener* l = _buttonsListener.Get()) l->UpdateControlState(id, state);
      break;
  }
}

void HudViewNew::UpdateControlActiveState(GuiControlID id, bool active) {
  if (HUDElementsHider* hider = _elementsHider.Get()) hider->UpdateControlActiveState(id, active);
}

// --- offer, stone, buttons, links

void HudViewNew::UpdateOfferPanel(const std::string& name, const std::string& icon, core::DateTime end,
                                  core::DateTime start, const app::AtlasHolder* atlases) {
  engine::Node* node = _offerPanel.Get();
  if (!node) return;
  // An offer start shows the panel whatever the switch says.
  node->SetActive(true);
  // End comes before start here and in this method's own parameters. Both are DateTime, so
  // swapping them would still compile.
  if (auto* panel = node->GetComponent<online::IOfferPanel>())
    panel->InitOfferPanel(name, end, start, icon, atlases, _currentTimeProvider);
}

void HudViewNew::StopOfferPanel() {
  engine::Node* node = _offerPanel.Get();
  if (!node) return;
  // With a panel component, ending the offer is left to StopOffer and the node is not switched
  // here; without one, hiding the node is all there is to do.
  if (auto* panel = node->GetComponent<online::IOfferPanel>())
    panel->StopOffer();
  else
    node->SetActive(false);
}

void HudViewNew::SetActiveMagicStone(bool active) { SetActive(_magicPanelImage, active); }

void HudViewNew::SetShopExitButtonState(bool active) {
  if (HUDButtonsListener* l = _buttonsListener.Get()) l->SetShopExitButtonState(active);
}
void HudViewNew::SetAtticExitButtonState(bool active) {
  if (HUDButtonsListener* l = _buttonsListener.Get()) l->SetAtticExitButtonState(active);
}
void HudViewNew::SetDebugButtonState(bool active) {
  if (HUDButtonsListener* l = _buttonsListener.Get()) l->SetDebugButtonState(active);
}

void HudViewNew::SwitchExtLinkBtnTo(ExtLinkPanelType type) {
  // Each button is set on its own comparison, so at most one is on, and a type that matches
  // neither turns both off.
  SetActive(_kinzoPanel, type == ExtLinkPanelType::Kinzo);
  SetActive(_outerWindowPanel, type == ExtLinkPanelType::OuterWindow);
}

void HudViewNew::HideExtLinkButtons() {
  SetActive(_kinzoPanel, false);
  SetActive(_outerWindowPanel, false);
}

void HudViewNew::ExtLinksUpdateCycle(int minutes) {
  const int seconds = minutes * 60;
  // Zero or negative minutes start no timer. Otherwise 5 minutes become 300 seconds, passed for
  // both time arguments.
  if (seconds <= 0) return;
  auto self = engine::Ref<HudViewNew>::FromThis(this);
  InvokeRepeating(
      [self] {
        if (HudViewNew* view = self.Get()) view->OnExtLinksTimerFinished.Raise();
      },
      static_cast<float>(seconds), static_cast<float>(seconds), "ExtLinksUpdateCycle");
}

}  // namespace ui
