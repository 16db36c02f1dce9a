#include "ui/hud/hud_buttons_listener.h"

#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/ui/toggle_group.h"

namespace ui {
namespace {

template <class T>
void SetShown(const engine::Ref<T>& widget, bool active) {
  if (T* w = widget.Get()) w->GetNode().SetActive(active);
}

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
  if (listening_ == subscribe) return;
  listening_ = subscribe;
  auto wire = [subscribe](auto& widget, auto event, auto handler) {
    if (!widget.Get()) return;
    if (subscribe)
      event(*widget.Get()).Subscribe(handler);
    else
      event(*widget.Get()).Unsubscribe(handler);
  };
  auto click = [](engine::ui::Button& b) -> engine::Event<>& { return b.onClick; };
  using L = HUDButtonsListener;
  wire(_ratingSeasonButton, click, engine::MakeDelegate(this, &L::OnRatingSeason));
  wire(_showMobileButton, click, engine::MakeDelegate(this, &L::OnMobile));
  wire(_showOfferButton, click, engine::MakeDelegate(this, &L::OnOffer));
  wire(_exitShopButton, click, engine::MakeDelegate(this, &L::OnExitShop));
  wire(_exitAtticButton, click, engine::MakeDelegate(this, &L::OnExitAttic));
  wire(_showDebugPanelButton, click, engine::MakeDelegate(this, &L::OnDebug));
  wire(_achievementNotificationButton, click, engine::MakeDelegate(this, &L::OnAchievement));
  wire(_permanentOfferButton, click, engine::MakeDelegate(this, &L::OnPermanentOffer));
  wire(_tokenToggle, [](engine::ui::Toggle& t) -> engine::Event<bool>& { return t.onValueChanged; },
       engine::MakeDelegate(this, &L::OnToken));
}

void HUDButtonsListener::UpdateControlState(GuiControlID id, bool state) {
  switch (id) {
    case GuiControlID::MobileButton: SetShown(_showMobileButton, state); break;
    case GuiControlID::AchievementNotificationButton: SetShown(_achievementNotificationButton, state); break;
    case GuiControlID::SeasonButton: SetShown(_ratingSeasonButton, state); break;
    case GuiControlID::AtticExitButton: SetShown(_exitAtticButton, state); break;
    default: break;
  }
}

void HUDButtonsListener::SetShopExitButtonState(bool active) { SetShown(_exitShopButton, active); }
void HUDButtonsListener::SetAtticExitButtonState(bool active) { SetShown(_exitAtticButton, active); }
void HUDButtonsListener::SetDebugButtonState(bool active) { SetShown(_showDebugPanelButton, active); }

}  // namespace ui
