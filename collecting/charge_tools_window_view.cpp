/*
 * Passes player input out and display data in, without deciding anything about tools itself.
 * Listen connects the controls to small handlers, and apart from the info toggle, which shows or
 * hides its panel directly, these raise the view's own events. In the other direction the owner
 * calls the Update methods, which write the given values straight to the widgets and keep no copy.
 */
#include "collecting/charge_tools_window_view.h"

#include "app/localization/localization.h"
#include "collecting/atlas_sprite.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"

namespace collecting {

void ChargeToolsWindowView::DeclareFields(engine::FieldSink& f) {
  f("_softToolImage", _softToolImage);
  f("_softToolImageBack", _softToolImageBack);
  f("_softToggle", _softToggle);
  f("_hardToolImage", _hardToolImage);
  f("_hardToolImageBack", _hardToolImageBack);
  f("_hardToggle", _hardToggle);
  f("_variantGroup", _variantGroup);
  f("_infoToggle", _infoToggle);
  f("_closeButton", _closeButton);
  f("_useTool", _useTool);
  f("_toolInfo", _toolInfo);
  f("_infoImage", _infoImage);
  f("_chargeSlider", _chargeSlider);
  f("_batteryAcceptor", _batteryAcceptor);
  f("_batteryRoot", _batteryRoot);
  f("_consumablesRoot", _consumablesRoot);
  f("_batteryRootGroup", _batteryRootGroup);
  f("_consumablesRootGroup", _consumablesRootGroup);
  f("BatteryMoveItemRoot", BatteryMoveItemRoot);
  f("_atlases", _atlases);
  engine::Behaviour::DeclareFields(f);
}

// OnCreate does not call this, so Visuals has no pictures until the owner does, after the image
// references are bound.
void ChargeToolsWindowView::Init() {
  Visuals[app::CurrencyType::Soft].Init(_softToolImage.Get(), _softToolImageBack.Get());
  Visuals[app::CurrencyType::Hard].Init(_hardToolImage.Get(), _hardToolImageBack.Get());
}

void ChargeToolsWindowView::OnCreate() {
  // The toggles join their group before Listen subscribes, so a change caused by joining is not
  // reported as the player's choice.
  if (auto* group = _variantGroup.Get()) {
    if (auto* soft = _softToggle.Get()) soft->SetGroup(group);
    if (auto* hard = _hardToggle.Get()) hard->SetGroup(group);
  }
  // The slider shows the charge; it is not the player's to move.
  if (auto* slider = _chargeSlider.Get()) slider->SetInteractable(false);
  Listen(true);
}

void ChargeToolsWindowView::OnDestroy() { Listen(false); }

// One list serves both directions: true subscribes and false unsubscribes the same delegates, so a
// control added here is also released in OnDestroy.
void ChargeToolsWindowView::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using V = ChargeToolsWindowView;
  if (auto* use = _useTool.Get()) wire(use->onClick, engine::MakeDelegate(this, &V::OnUse));
  if (auto* close = _closeButton.Get()) wire(close->onClick, engine::MakeDelegate(this, &V::OnClose));
  if (auto* info = _infoToggle.Get()) wire(info->onValueChanged, engine::MakeDelegate(this, &V::OnInfo));
  if (auto* soft = _softToggle.Get()) wire(soft->onValueChanged, engine::MakeDelegate(this, &V::OnSoft));
  if (auto* hard = _hardToggle.Get()) wire(hard->onValueChanged, engine::MakeDelegate(this, &V::OnHard));
  if (auto* acceptor = _batteryAcceptor.Get())
    wire(acceptor->BatteryDrop, engine::MakeDelegate(this, &V::OnBatteryDrop));
}

void ChargeToolsWindowView::OnInfo(bool isOn) {
  if (auto* info = _toolInfo.Get()) info->GetNode().SetActive(isOn);
}

// Without an acceptor the result is the origin, which a caller cannot tell from a real position
// there.
glm::vec3 ChargeToolsWindowView::BatteryAcceptorPos() const {
  const auto* acceptor = _batteryAcceptor.Get();
  return acceptor ? acceptor->GetNode().GetTransform().GetPosition() : glm::vec3(0.f);
}

void ChargeToolsWindowView::UpdateBatteryRootGroup(bool enable) {
  if (auto* group = _batteryRootGroup.Get()) group->SetEnabled(enable);
}

void ChargeToolsWindowView::UpdateConsumablesRootGroup(bool enable) {
  if (auto* group = _consumablesRootGroup.Get()) group->SetEnabled(enable);
}

// With notify on, changes come back through OnSoft and OnHard as ToolToggled, so a listener that
// refreshes the toggles from that event should pass false.
void ChargeToolsWindowView::UpdateToggles(app::CurrencyType currencyOn, bool notify) {
  if (auto* soft = _softToggle.Get()) soft->SetIsOn(currencyOn != app::CurrencyType::Hard, notify);
  if (auto* hard = _hardToggle.Get()) hard->SetIsOn(currencyOn == app::CurrencyType::Hard, notify);
}

// Sets the slider's maximum but not its value, so UpdateChargeSlider has to follow: a charge of 30
// with a MaxCharge of 120 then shows a quarter.
void ChargeToolsWindowView::UpdateToolInfo(const ChargeDbItem& tool) {
  ShowAtlasSprite(_infoImage.Get(), Atlases(), tool.Sprite);
  if (auto* slider = _chargeSlider.Get()) slider->SetMaxValue(static_cast<float>(tool.MaxCharge));
  if (auto* info = _toolInfo.Get()) {
    info->SetDescription(app::Localization::Get(tool.Description).value_or(""));
    info->SetParameters(tool.RestoreSpeed(), tool.MaxCharge, tool.ActionDelta);
  }
}

// The info picture is left as it was. A maximum of 1 rather than 0 keeps the slider's range from
// being empty.
void ChargeToolsWindowView::ClearToolInfo() {
  if (auto* info = _toolInfo.Get()) info->Clear();
  if (auto* slider = _chargeSlider.Get()) {
    slider->SetMaxValue(1.f);
    slider->SetValue(0.f);
  }
}

void ChargeToolsWindowView::UpdateChargeSlider(float charge) {
  if (auto* slider = _chargeSlider.Get()) slider->SetValue(charge);
}

}  // namespace collecting
