#pragma once

#include "domain/ui/gui_control_id.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui/gui_panel_id.h"

namespace ui {

// The HUD's button row: turns taps into plain events and shows or hides single buttons. It connects its
// buttons when it starts and keeps them for the life of the HUD.
class HUDButtonsListener : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> _ratingSeasonButton;
  engine::Ref<engine::ui::Button> _showMobileButton;
  engine::Ref<engine::ui::Button> _showOfferButton;
  engine::Ref<engine::ui::Button> _exitShopButton;
  engine::Ref<engine::ui::Button> _exitAtticButton;
  engine::Ref<engine::ui::Button> _showDebugPanelButton;
  engine::Ref<engine::ui::Button> _achievementNotificationButton;
  engine::Ref<engine::ui::Toggle> _tokenToggle;
  engine::Ref<engine::ui::Button> _permanentOfferButton;

  engine::Event<GuiPanelID> GuiPanelShowRequested;
  engine::Event<> ExitShopButtonClicked;
  engine::Event<> ExitAtticButtonClicked;
  engine::Event<> DebugButtonClicked;
  engine::Event<> PermanentOfferButtonClicked;
  engine::Event<> AchievementNotificationButtonClicked;
  engine::Event<bool> TokenToggleClicked;

  // The persisted switch of a single button: phone, achievement notice, season rating, attic exit.
  void UpdateControlState(GuiControlID id, bool state);
  void SetShopExitButtonState(bool active);
  void SetAtticExitButtonState(bool active);
  void SetDebugButtonState(bool active);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void OnRatingSeason() { GuiPanelShowRequested.Raise(GuiPanelID::RatingSeason); }
  void OnMobile() { GuiPanelShowRequested.Raise(GuiPanelID::Mobile); }
  void OnOffer() { GuiPanelShowRequested.Raise(GuiPanelID::Offer); }
  void OnExitShop() { ExitShopButtonClicked.Raise(); }
  void OnExitAttic() { ExitAtticButtonClicked.Raise(); }
  void OnDebug() { DebugButtonClicked.Raise(); }
  void OnAchievement() { AchievementNotificationButtonClicked.Raise(); }
  void OnPermanentOffer() { PermanentOfferButtonClicked.Raise(); }
  void OnToken(bool isOn) { TokenToggleClicked.Raise(isOn); }

  bool listening_ = false;
};

}  // namespace ui
