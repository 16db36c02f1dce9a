#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace collecting {

// The description block of a chargeable ware: the charge window's tool figures and the shop's quantity
// dialog build on it.
class ChargeableInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _description;

  void SetDescription(const std::string& text);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace collecting
