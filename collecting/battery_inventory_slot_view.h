#pragma once

#include <string>

#include "domain/collecting/charge_tools_state.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace collecting {

// One battery slot of the inventory window's battery row, built and filled by that window: open or closed,
// of which group, its button and picture, and the sprite names of an open and of a closed slot.
class BatteryInventorySlotView : public engine::Behaviour {
 public:
  bool Open = false;
  BatterySlotType SlotType = BatterySlotType::Start;
  engine::Ref<engine::ui::Button> Button;
  engine::Ref<engine::ui::Image> TargetImage;
  std::string OpenSlotSprite;
  std::string CloseSlotSprite;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace collecting
