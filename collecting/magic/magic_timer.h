#pragma once

#include "collecting/magic/magic_timer_base.h"
#include "engine/node.h"
#include "engine/object.h"
#include "toolkit/ui/widget_wrappers.h"

namespace collecting {

// The earlier variant of the older panel's spell timer: an active filler over the button and a full
// cooldown cover, each on a node of its own; its skip button is a plain node without a handler.
class MagicTimer : public MagicTimerBase {
 public:
  engine::Ref<toolkit::UISpriteWrapper> _spellActiveTimer;
  engine::Ref<toolkit::UISpriteWrapper> _buttonInactiveTimer;
  engine::Ref<engine::Node> _spellActiveTimerGo;
  engine::Ref<engine::Node> _inactiveGo;
  engine::Ref<engine::Node> _skipCoolDawnButton;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void ShowFill(float fill) override;
  void ShowActive(float fill) override;
  void ShowCooling(float fill) override;
  void ShowOver() override;
  void SetSkipShown(bool shown) override;
};

}  // namespace collecting
