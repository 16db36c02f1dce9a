/*
 * Applies the configured enter or leave state to the listed nodes, skipping references that no
 * longer resolve so that one lost object does not stop the rest.
 */
#include "attic/heroines/attic_show_hide_game_object.h"

#include "engine/field_binder.h"

namespace attic {

void AtticShowHideGameObject::DeclareFields(engine::FieldSink& f) {
  f("_gameObjects", _gameObjects);
  f("_onEnterSetState", _onEnterSetState);
  f("_onLeaveSetState", _onLeaveSetState);
  engine::Behaviour::DeclareFields(f);
}

void AtticShowHideGameObject::SetActive(bool active) {
  for (const auto& ref : _gameObjects)
    if (engine::Node* node = ref.Get()) node->SetActive(active);
}

}  // namespace attic
