#pragma once

#include "collecting/magic/magic_timer_base.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace collecting {

// The older panel's spell timer with one radial filler and a skip button.
class MagicTimerNew : public MagicTimerBase {
 public:
  engine::Ref<engine::ui::Button> _skipCoolDawnButton;
  engine::Ref<engine::ui::Image> _fillerImage;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void WireSkip(bool subscribe) override;
  void ShowFill(float fill) override;
  void SetSkipShown(bool shown) override;

 private:
  void OnSkip() { SkipColldown(); }
};

}  // namespace collecting
