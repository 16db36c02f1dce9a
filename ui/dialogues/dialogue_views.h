#pragma once

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "toolkit/ui/typewriter_effect_wrapper.h"
#include "toolkit/ui/widget_wrappers.h"

namespace ui {

// One message box: the speaker's name and portrait, the text, and the continue button that the typewriter's
// finish shows.
class DialogueMessageViewNew : public engine::Behaviour {
 public:
  engine::Ref<toolkit::UILabelWrapper> Name;
  engine::Ref<toolkit::UiTextureWrapper> Portrait;
  engine::Ref<toolkit::UILabelWrapper> MessageText;
  engine::Ref<toolkit::TypewriterEffectWrapper> Typewriter;
  engine::Ref<engine::ui::Button> ContinueButton;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The dialogue window: the heroine's own box, everyone else's box, and the full-screen panel behind them that
// takes every touch while a box is up.
class DialogueMainViewNew : public engine::Behaviour {
 public:
  engine::Ref<DialogueMessageViewNew> PcMessageView;
  engine::Ref<DialogueMessageViewNew> NpcMessageView;
  engine::Ref<engine::Node> _blockingPanel;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// The tooltip: a text panel without a button.
class DialogueTooltipViewNew : public engine::Behaviour {
 public:
  engine::Ref<toolkit::UILabelWrapper> MessageText;
  engine::Ref<toolkit::TypewriterEffectWrapper> Typewriter;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace ui
