#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace collecting {

// A tool button of the HUD: the charge bar (filled 0 to 1), the tool's picture and the button that opens the
// charge window. The HUD drives it.
class ChargeToolView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> ProgressImage;
  engine::Ref<engine::ui::Image> ToolImage;
  engine::Ref<engine::ui::Button> Button;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace collecting
