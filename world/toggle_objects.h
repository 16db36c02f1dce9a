#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// Shows one of two objects by an interface toggle's state.
class ToggleObjects final : public engine::Behaviour {
 public:
  engine::Ref<engine::Node> _active_Object;
  engine::Ref<engine::Node> _inactive_Object;

  void Toggle_Obj(bool input_state_of_button);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace world
