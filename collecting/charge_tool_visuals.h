#pragma once

#include "engine/object.h"
#include "engine/ui/image.h"

namespace collecting {

// The two pictures of one tool variant in the charge window: the tool and the back shown while it is not
// selected.
class ChargeToolVisuals {
 public:
  engine::Ref<engine::ui::Image> ToolImage;
  engine::Ref<engine::ui::Image> BackToolImage;

  void Init(engine::ui::Image* image, engine::ui::Image* backImage) {
    ToolImage = image ? engine::Ref<engine::ui::Image>::FromThis(image) : engine::Ref<engine::ui::Image>();
    BackToolImage = backImage ? engine::Ref<engine::ui::Image>::FromThis(backImage) : engine::Ref<engine::ui::Image>();
  }
};

}  // namespace collecting
