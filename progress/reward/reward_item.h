#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace progress {

// One entry slot of the reward popup: the picture, the localised name and the count.
class RewardItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::ui::Text> Name;
  engine::Ref<engine::ui::Text> Count;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace progress
