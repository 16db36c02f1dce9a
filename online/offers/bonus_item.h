#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace online {

// One bonus of an offer: its picture and how many the offer gives.
class BonusItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::ui::Text> Count;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace online
