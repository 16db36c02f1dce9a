#pragma once

#include <memory>
#include <type_traits>

#include "engine/node.h"
#include "engine/object.h"

namespace core::di {

// What a node offers as a T: the node itself, else its first component that is a T (the transform first, so
// T = engine::Transform gives the transform). The handle shares the engine's ownership, so weak handles made
// from it (engine::Ref) expire with the object. Null when the node has no such component.
template <class T>
  requires std::is_polymorphic_v<T>
std::shared_ptr<T> ObjectOnNode(engine::Node& node) {
  T* found;
  if constexpr (std::is_same_v<T, engine::Node>) {
    found = &node;
  } else {
    found = node.GetComponent<T>();
  }
  if (!found) return nullptr;
  engine::Object* object;
  if constexpr (std::is_base_of_v<engine::Object, T>) {
    object = found;
  } else {
    object = dynamic_cast<engine::Object*>(found);
  }
  auto owner = object ? object->weak_from_this().lock() : nullptr;
  return owner ? std::shared_ptr<T>(std::move(owner), found) : nullptr;
}

}  // namespace core::di
