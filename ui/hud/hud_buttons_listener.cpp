/*
 * Passes clicks and the token toggle's changes from the HUD's widgets on to public events, so
 * listeners need not know the widgets. OnStart connects the handlers and OnDestroy disconnects
 * them, both through Listen. The rating, phone and offer buttons share GuiPanelShowRequested and
 * differ by the panel id they send; the other widgets have an event each.
 */
#include "ui/hud/hud_buttons_listener.h"

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/set_active.h"
#include "engine/ui/toggle_group.h"

namespace ui {
namespace {

using engine::SetActive;

}  // namespace

void HUDButtonsListener::DeclareFields(engine::FieldSink& f) {
  f("_ratingSeasonButton", _ratingSeasonButton);
  f("_showMobileButton", _showMobileButton);
  f("_showOfferButton", _showOfferButton);
  f("_exitShopButton", _exitShopButton);
  f("_exitAtticButton", _exitAtticButton);
  f("_showDebugPanelButton", _showDebugPanelButton);
  f("_achievementNotificationButton", _achievementNotificationButton);
  f("_tokenToggle", _tokenToggle);
  f("_permanentOfferButton", _permanentOfferButton);
  engine::Behaviour::DeclareFields(f);
}

void HUDButtonsListener::OnStart() { Listen(true); }
void HUDButtonsListener::OnDestroy() { Listen(false); }

void HUDButtonsListener::Listen(bool subscribe) {
  // Skips a repeated call, so no handler is connected twice and a tap raises its event once; it
  // also makes OnDestroy without an earlier OnStart do nothing.
  if (listening_ == subscribe) return;
  listening_ = subscribe;
  // One list serves both directions, with the flag choosing between connecting and disconnecting,
  // so a widget added below is also let go.
  const engine::EventWiring wire(subscribe);
  const auto click = &engine::ui::Button::onClick;
  using L = HUDButtonsListener;
  wire(_ratingSeasonButton, click, engine::MakeDelegate(this, &L::OnRatingSeason));
  wire(_showMobileButton, click, engine::MakeDelegate(this, &L::OnMobile));
  wire(_showOfferButton, click, engine::MakeDelegate(this, &L::OnOffer));
  wire(_exitShopButton, click, engine::MakeDelegate(this, &L::OnExitShop));
  wire(_exitAtticButton, click, engine::MakeDelegate(this, &L::OnExitAttic));
  wire(_showDebugPanelButton, click, engine::MakeDelegate(this, &L::OnDebug));
  wire(_achievementNotificationButton, click, engine::MakeDelegate(this, &L::OnAchievement));
  wire(_permanentOfferButton, click, engine::MakeDelegate(this, &L::OnPermanentOffer));
  wire(_tokenToggle, &engine::ui::Toggle::onValueChanged, engine::MakeDelegate(this, &L::OnToken));
}

void HUDButtonsListener::UpdateControlState(GuiControlID id, bool state) {
  switch (id) {
    case GuiControlID::MobileButton: SetActive(_showMobileButton, state); break;
    case GuiControlID::AchievementNotificationButton: SetActive(_achievementNotificationButton, state); break;
    case GuiControlID::SeasonButton: SetActive(_ratingSeasonButton, state); break;
    case GuiControlID::AtticExitButton: SetActive(_exitAtticButton, state); break;
    // Other ids are ignored, so a caller can pass on control updates without filtering them first.
    default: break;
  }
}

void HUDButtonsListener::SetShopExitButtonState(bool active) { SetActive(_exitShopButton, active); }
// Acts on the same button as the AtticExitButton case above, so the later of the two calls wins.
void HUDButtonsListener::SetAtticExitButtonState(bool active) { SetActive(_exitAtticButton, active); }
void HUDButtonsListener::SetDebugButtonState(bool active) { SetActive(_showDebugPanelButton, active); }

}  // namespace ui
