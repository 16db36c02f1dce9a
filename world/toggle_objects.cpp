/*
 * Switches two nodes to opposite states from one boolean: true shows _active_Object and hides
 * _inactive_Object, false does the reverse. An unset reference is skipped and the other node still
 * switches.
 */
#include "world/toggle_objects.h"

#include "engine/field_binder.h"
#include "engine/node.h"

namespace world {

void ToggleObjects::DeclareFields(engine::FieldSink& f) {
  f("_active_Object", _active_Object);
  f("_inactive_Object", _inactive_Object);
  engine::Behaviour::DeclareFields(f);
}

void ToggleObjects::Toggle_Obj(bool input_state_of_button) {
  if (engine::Node* node = _active_Object.Get()) node->SetActive(input_state_of_button);
  if (engine::Node* node = _inactive_Object.Get()) node->SetActive(!input_state_of_button);
}

}  // namespace world
