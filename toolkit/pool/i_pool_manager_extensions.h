#pragma once

#include "toolkit/pool/i_pool_manager.h"
#include "toolkit/pool/pool_object.h"

namespace toolkit {

// Pop and push by a component of the template or copy.
class IPoolManagerExtensions {
 public:
  // Pops a copy of the template the component sits on; the copy's first T, or null (and nothing made) for a
  // null component.
  template <class T>
  static T* Pop(IPoolManager& pool, const T* original, const glm::vec3& localPosition, engine::Transform* parent,
                bool activate) {
    if (!engine::IsAlive(original)) return nullptr;
    auto poolObject = pool.Pop(PoolOriginal(original->GetNode()), localPosition, parent, activate);
    engine::Node* node = poolObject ? poolObject->GetInstance() : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
  }
  // Pushes the component's node; nothing for a null component.
  template <class T>
  static void Push(IPoolManager& pool, T* obj, bool moveToHeap, bool moveToScrapyardLocation) {
    if (engine::IsAlive(obj)) pool.Push(obj->GetNode(), moveToHeap, moveToScrapyardLocation);
  }
};

}  // namespace toolkit
