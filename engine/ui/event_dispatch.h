#pragma once

#include <exception>
#include <vector>

#include "engine/component.h"
#include "engine/node.h"
#include "engine/world.h"

namespace engine::ui {

// An exception escaping a handler is logged as "[EventSystem] Exception in <event> of '<node>' (<type>): <what>"
// and the dispatch goes on.
void LogHandlerException(const Component& handler, const char* event, const char* what);

// The node's enabled components that implement T, in component order.
template <class T>
bool HasHandler(const Node& node) {
  for (int i = 0; i < node.GetComponentCount(); ++i) {
    const Component* c = node.GetComponentAt(i);
    if (dynamic_cast<const T*>(c) && c->IsAlive() && c->IsActiveAndEnabled()) return true;
  }
  return false;
}

// Calls `call(handler)` on each of them; the list is taken first, so handlers may change the node. Returns
// whether there was any.
template <class T, class F>
bool Execute(Node* node, const char* event, F&& call) {
  if (!node || !node->IsAlive()) return false;
  World::DispatchScope scope(node->GetWorld());
  constexpr int kInline = 8;
  T* inlineHandlers[kInline];
  std::vector<T*> more;
  int count = 0;
  for (int i = 0; i < node->GetComponentCount(); ++i) {
    Component* c = node->GetComponentAt(i);
    T* handler = dynamic_cast<T*>(c);
    if (!handler || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
    if (count < kInline) {
      inlineHandlers[count] = handler;
    } else {
      more.push_back(handler);
    }
    ++count;
  }
  for (int k = 0; k < count; ++k) {
    T* handler = k < kInline ? inlineHandlers[k] : more[static_cast<std::size_t>(k - kInline)];
    auto* component = dynamic_cast<Component*>(handler);
    // An earlier handler may have destroyed or disabled it.
    if (!component->IsAlive() || !component->IsActiveAndEnabled()) continue;
    try {
      call(*handler);
    } catch (const std::exception& e) {
      LogHandlerException(*component, event, e.what());
    } catch (...) {
      LogHandlerException(*component, event, "unknown exception");
    }
  }
  return count > 0;
}

// The node itself or its nearest ancestor with a handler for T, or null.
template <class T>
Node* FindHandler(Node* node) {
  for (Node* n = node; n; n = n->GetParent())
    if (n->IsAlive() && HasHandler<T>(*n)) return n;
  return nullptr;
}

// Execute on FindHandler(node); returns the node that handled it, or null.
template <class T, class F>
Node* ExecuteHierarchy(Node* node, const char* event, F&& call) {
  Node* target = FindHandler<T>(node);
  if (target) Execute<T>(target, event, std::forward<F>(call));
  return target;
}

}  // namespace engine::ui
