#pragma once

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace online {

// The ad entry at the end of the bank's gem list. Nothing drives it: it stays as its template is.
class AdsItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Node> Enable;
  engine::Ref<engine::Node> Disable;
  engine::Ref<engine::ui::Button> PlayAdsButton;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace online
