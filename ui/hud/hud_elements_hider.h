#pragma once

#include "domain/ui/gui_control_id.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace ui {

// Takes HUD parts out of view for transient requests (inside a shop or the attic) and brings them back,
// without touching the persisted switches: a hidden part is parked under this inactive node, a shown one
// goes back under this node's parent. Where each part sits is the only state.
class HUDElementsHider : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _lowerPanel;
  engine::Ref<engine::Transform> _mobilePanel;
  engine::Ref<engine::Transform> _toolsPanel;
  engine::Ref<engine::Transform> _mapPanel;
  engine::Ref<engine::Transform> _magicPanel;
  engine::Ref<engine::Transform> _offerPanel;
  engine::Ref<engine::Transform> _kinzoPanel;
  engine::Ref<engine::Transform> _questCollectablesPanel;
  engine::Ref<engine::Transform> _weatherPod;
  engine::Ref<engine::Transform> _outerWindowButton;
  engine::Ref<engine::Transform> _ratingButton;
  engine::Ref<engine::Transform> _achievementNotificationPanel;
  engine::Ref<engine::Transform> _atticExitButton;

  // The spell panel's place in the lower bar when it is shown.
  static constexpr int kMagicPanelIndex = 2;

  void UpdateControlActiveState(GuiControlID id, bool isActive);

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Move(const engine::Ref<engine::Transform>& part, bool isActive);
};

}  // namespace ui
