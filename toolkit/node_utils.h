#pragma once

#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/templates.h"
#include "engine/type_name.h"
#include "engine/transform.h"
#include "toolkit/node_walk.h"

namespace toolkit {

// Lazy walks over the loaded scenes, and copies of object templates.
class NodeUtils {
 public:
  using Predicate = NodeWalk::Predicate;

  // A copy of the template (a template asset, or a live node standing for one) named "<name>(Clone)" at the
  // scene root, its creation hooks run; null, with the engine's error line, when it cannot be made.
  static engine::Node* InstantiateTemplate(const engine::Template& original);
  static engine::Node* InstantiateTemplate(const engine::Node& original);
  // The same, then Reparent under parent when given, so the copy keeps the template's local pose there.
  static engine::Node* InstantiateTemplate(const engine::Template& original, engine::Transform* parent);
  static engine::Node* InstantiateTemplate(const engine::Node& original, engine::Transform* parent);
  // For a template given by one of its components: the copy's T.
  template <class T>
  static T* InstantiateTemplate(const T& original, engine::Transform* parent = nullptr) {
    engine::Node* copy = InstantiateTemplate(original.GetNode(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  // InstantiateTemplate, then the copy's first T; without one the error "Couldn't find any components of type
  // "<T>" on "<template>"!" and null, the copy staying in the scene.
  template <class T, class Original>
  static T* InstantiateTemplateAndGetComponent(const Original& original, engine::Transform* parent = nullptr) {
    engine::Node* copy = InstantiateTemplate(original, parent);
    if (!copy) return nullptr;
    if (T* component = copy->GetComponent<T>()) return component;
    ReportMissingComponent(engine::TypeName<T>(), original.GetName());
    return nullptr;
  }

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

 private:
  static void ReportMissingComponent(const std::string& typeName, const std::string& templateName);
};

}  // namespace toolkit
