#pragma once

#include <string>

#include "engine/object.h"

namespace engine {

class Engine;
class FieldSink;
class Node;
class Transform;
class World;

// Something attached to a node. The node owns its components; the transform is always the first.
//
// Lifecycle hooks (all run by the engine on the main thread; an exception escaping one is logged with the
// component's type and the engine goes on):
//   OnCreate   once, when the node is first active in the hierarchy: inside AddComponent, at the end of a
//              creation batch (scene or template load), or at the node's first activation;
//   OnEnable   right after OnCreate and on every later change to "active and enabled";
//   OnDisable  on every change away from it, and before OnDestroy;
//   OnDestroy  once, when the component or its node is destroyed, only if OnCreate ran;
//   OnApplicationPause/Focus/Quit  application notices, to every created component that is not destroyed.
// Behaviour adds the per-frame hooks. See docs/ARCHITECTURE.md for the exact order.
//
// Include engine/component.h: this header holds the class alone, for the node's header, which defines
// Component::GetComponent.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // The owning node. Throws MissingObjectError once the component has been destroyed or when it was never
  // attached.
  Node& GetNode() const;
  Transform& GetTransform() const;
  World& GetWorld() const;
  Engine& GetEngine() const;
  bool IsAttached() const { return node_ != nullptr; }

  // Pass-through to the node.
  const std::string& GetName() const;
  const std::string& GetTag() const;
  bool CompareTag(const std::string& tag) const;
  int GetLayer() const;

  // The node's first component that is a T (see Node::GetComponent).
  template <class T>
  T* GetComponent() const;

  // Whether OnCreate has run.
  bool IsCreated() const { return created_; }
  // Whether OnEnable was delivered and OnDisable not yet: created, node active in the hierarchy, and enabled.
  bool IsActiveAndEnabled() const { return enabledNotified_; }
  // The component's own switch; components that are not behaviours are always enabled.
  virtual bool IsEnabledSelf() const { return true; }

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // The fields that scene and template files set and that copies carry over, as one table (see
  // engine/field_binder.h): f("speed", speed_); f("target", target_); then Base::DeclareFields(f).
  virtual void DeclareFields(FieldSink& /*f*/) {}

 private:
  friend class FieldSink;
  friend class Node;
  friend class World;

  Node* node_ = nullptr;
  bool created_ = false;
  bool enabledNotified_ = false;
  bool destroying_ = false;
};

}  // namespace engine

