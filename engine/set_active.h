#pragma once

#include "engine/node.h"
#include "engine/object.h"

namespace engine {

// Shows or hides the node a handle points at; a handle that is gone or was never assigned is skipped, as
// a view's optional parts are.
inline void SetActive(const Ref<Node>& node, bool active) {
  if (Node* n = node.Get()) n->SetActive(active);
}

// The same for a component: its node.
template <class T>
void SetActive(const Ref<T>& component, bool active) {
  if (T* c = component.Get()) c->GetNode().SetActive(active);
}

}  // namespace engine
