/*
 * Moves HUD parts in and out of view by changing their parent. UpdateControlActiveState picks the
 * part that belongs to a control id, and Move puts it beside or under this node. The spell panel
 * is the exception: it returns to a fixed place in the lower bar, not to this node's parent. Unset
 * references are skipped, so a template may lack some parts.
 */
#include "ui/hud/hud_elements_hider.h"

#include "engine/field_binder.h"
#include "engine/node.h"

namespace ui {

void HUDElementsHider::DeclareFields(engine::FieldSink& f) {
  f("_lowerPanel", _lowerPanel);
  f("_mobilePanel", _mobilePanel);
  f("_toolsPanel", _toolsPanel);
  f("_mapPanel", _mapPanel);
  f("_magicPanel", _magicPanel);
  f("_offerPanel", _offerPanel);
  f("_kinzoPanel", _kinzoPanel);
  f("_questCollectablesPanel", _questCollectablesPanel);
  f("_weatherPod", _weatherPod);
  f("_outerWindowButton", _outerWindowButton);
  f("_ratingButton", _ratingButton);
  f("_achievementNotificationPanel", _achievementNotificationPanel);
  f("_atticExitButton", _atticExitButton);
  engine::Behaviour::DeclareFields(f);
}

void HUDElementsHider::Move(const engine::Ref<engine::Transform>& part, bool isActive) {
  engine::Transform* moved = part.Get();
  if (!moved) return;
  engine::Transform& self = GetNode().GetTransform();
  if (isActive) {
    // If this node has no parent, a part asked to show stays where it is.
    if (engine::Transform* parent = self.GetParent()) moved->SetParent(parent, true);
  } else {
    moved->SetParent(&self, true);
  }
}

void HUDElementsHider::UpdateControlActiveState(GuiControlID id, bool isActive) {
  switch (id) {
    case GuiControlID::MobileButton: Move(_mobilePanel, isActive); break;
    case GuiControlID::MagicControl: {
      engine::Transform* magic = _magicPanel.Get();
      if (!magic) break;
      // Hiding works as for the other parts. Showing needs the lower bar; without it the panel
      // stays parked.
      if (!isActive) {
        Move(_magicPanel, false);
      } else if (engine::Transform* lower = _lowerPanel.Get()) {
        magic->SetParent(lower, true);
        // The index is set after the parent because it counts among the new siblings: 2 makes the
        // panel the third child.
        magic->SetSiblingIndex(kMagicPanelIndex);
      }
      break;
    }
    case GuiControlID::OfferButton: Move(_offerPanel, isActive); break;
    // Both charge buttons share one panel, so the last request wins: hiding for the camera and
    // then showing for the tool leaves both in view.
    case GuiControlID::CameraChargeButton:
    case GuiControlID::ToolChargeButton: Move(_toolsPanel, isActive); break;
    case GuiControlID::KinzoButton: Move(_kinzoPanel, isActive); break;
    case GuiControlID::QuestPanel: Move(_questCollectablesPanel, isActive); break;
    case GuiControlID::WeatherPod: Move(_weatherPod, isActive); break;
    case GuiControlID::OuterWindowButton: Move(_outerWindowButton, isActive); break;
    case GuiControlID::RatingButton: Move(_ratingButton, isActive); break;
    case GuiControlID::AchievementNotificationButton: Move(_achievementNotificationPanel, isActive); break;
    case GuiControlID::AtticExitButton: Move(_atticExitButton, isActive); break;
    default: break;
  }
}

}  // namespace ui
