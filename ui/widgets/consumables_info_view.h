#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace ui {

// The description line of the shop transaction's info panel.
class ConsumablesInfoView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _description;

  void SetDescription(const std::string& description);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace ui
