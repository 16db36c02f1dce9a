#pragma once

#include "engine/component.h"
#include "engine/field_binder.h"
#include "engine/node.h"

namespace app {

// Names a node to hide; it has no behaviour of its own.
class ShowHideObjects : public engine::Component {
 public:
  engine::Ref<engine::Node> _objectToHide;

 protected:
  void DeclareFields(engine::FieldSink& f) override {
    f("_objectToHide", _objectToHide);
    Component::DeclareFields(f);
  }
};

}  // namespace app
