#pragma once

#include <functional>

#include "engine/node.h"
#include "toolkit/node_walk.h"

namespace toolkit {

// Lazy walks over the loaded scenes, and copies of object templates.
class NodeUtils {
 public:
  using Predicate = NodeWalk::Predicate;

  // Pre-order from root (root first, then the subtree of child 0 before child 1), the nodes the predicate
  // accepts, active or not.
  static NodeWalk FindObjects(engine::Node& root, Predicate predicate);
  // FindObjects over every active root node of the current world, in the world's root order (the
  // kept-across-loads roots, then each loaded scene's).
  static NodeWalk FindObjectsInScene(Predicate predicate);
  // Every component that is a T (a class or an interface) on the nodes of FindObjectsInScene.
  template <class T>
  static ComponentWalk<T> FindComponentsInScene() {
    return ComponentWalk<T>(FindObjectsInScene([](engine::Node& node) { return node.GetComponent<T>() != nullptr; }));
  }
};

}  // namespace toolkit
