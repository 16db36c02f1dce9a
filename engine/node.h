#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component_class.h"
#include "engine/object.h"

namespace engine {

class Scene;
class Transform;
class World;

template <class T, class Walk>
T* FirstComponentOnWalk(Walk&& walk);
template <class T, class Walk>
std::vector<T*> AllComponentsOnWalk(Walk&& walk);

// An object of the scene graph: a name, a tag, a layer, an active flag, an ordered list of children and an
// ordered list of components whose first is the transform. Nodes are owned by the engine (a root by its
// scene, a child by its parent); hold them through Ref<Node>. Pointers returned here are valid for the
// current call; do not keep them across a frame.
//
// Lookups by name, path or type skip objects pending destruction; index access (GetChild, GetComponentAt)
// shows the structure as it is until the end-of-frame destroy.
class Node final : public Object {
  struct Key {};

 public:
  static constexpr int kLayerCount = 32;

  Node(Key, World& world, std::string name);
  ~Node() override;

  // A new node in the current world: under `parent`, or a root of the active scene.
  static Node* Create(std::string name = "New Node", Node* parent = nullptr);

  World& GetWorld() const { return *world_; }
  // The scene the node's root belongs to; null once destroyed.
  Scene* GetScene() const;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int GetLayer() const { return layer_; }
  // 0..31; other values are refused with an error line.
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Delivers the creation and enable hooks (activation) or disable hooks (deactivation) of every node whose
  // "active in hierarchy" changes, before returning. See docs/ARCHITECTURE.md for the order.
  void SetActive(bool active);

  // Throws MissingObjectError once the node is destroyed.
  Transform& GetTransform() const;

  Node* GetParent() const { return parent_; }
  // See Transform::SetParent.
  void SetParent(Node* parent, bool keepWorldPose = true);
  Node* GetRoot() const;
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for a bad index.
  Node* GetChild(int index) const;
  // True for the ancestor itself and for every node below it.
  bool IsChildOf(const Node& ancestor) const;

  // The first direct child with exactly this name; inactive children count.
  Node* FindChild(std::string_view name) const;
  // A direct child by name, or a "/"-separated relative path of names followed child by child; inactive
  // children count. An empty path or an empty segment finds nothing.
  Node* Find(std::string_view path) const;
  // "/" + name, preceded by the parent's path: "/Root/Arm/Hand".
  std::string GetPath() const;

  // Creates a T, attaches it and, when the node is active in the hierarchy, runs its OnCreate and OnEnable
  // before returning. Returns null (with an error line) when the node is destroyed or pending destruction.
  // The returned object may already be destroyed when its own OnCreate destroyed it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    return AddComponent(std::move(component)) ? raw : nullptr;
  }
  // The same for a component made elsewhere (a loader's factory). A transform, or a component already
  // attached, is refused with an error line.
  Component* AddComponent(std::shared_ptr<Component> component);

  // The first component, in component order, that is a T (a class or an interface it implements).
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    AppendComponents(out);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // This node first, then its descendants in pre-order; inactive nodes only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return FirstComponentOnWalk<T>([&](auto&& visit) { VisitPreOrder(visit, includeInactive); });
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return AllComponentsOnWalk<T>([&](auto&& visit) { VisitPreOrder(visit, includeInactive); });
  }
  // This node first, then its ancestors up to the root; inactive nodes only with includeInactive.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Node* n = this; n; n = n->parent_)
      if (n->IsAlive() && (includeInactive || n->activeInHierarchy_))
        if (T* p = n->GetComponent<T>()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Node* n = this; n; n = n->parent_)
      if (n->IsAlive() && (includeInactive || n->activeInHierarchy_)) n->AppendComponents(out);
    return out;
  }
  // Appends this node's components that are a T (GetComponents without clearing).
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  }
  int GetComponentCount() const { return static_cast<int>(components_.size()); }
  // Changes whenever a component is added to or removed from the list, so that modules can cache what they
  // found on a node (the interface's layout parts) and know when to look again.
  std::uint32_t GetComponentVersion() const { return componentVersion_; }
  // Throws std::out_of_range for a bad index.
  Component* GetComponentAt(int index) const;
  int GetComponentIndex(const Component& component) const;

  // Calls visit(node) on this node and its descendants in pre-order (node before children, children in
  // order), skipping nodes pending destruction and, unless includeInactive, nodes inactive in the hierarchy
  // with their subtrees. A visitor that returns bool stops the walk by returning true.
  template <class F>
  bool VisitPreOrder(F&& visit, bool includeInactive = false) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return false;
    if constexpr (std::is_same_v<std::invoke_result_t<F&, const Node&>, bool>) {
      if (visit(*this)) return true;
    } else {
      visit(*this);
    }
    // By index, so that a visitor that changes the children cannot invalidate the walk.
    for (std::size_t i = 0; i < children_.size(); ++i)
      if (children_[i]->VisitPreOrder(visit, includeInactive)) return true;
    return false;
  }

 private:
  friend class Transform;
  friend class World;

  void RequireLive() const;
  // The container this node sits in: its parent's children or its scene's roots.
  std::vector<std::shared_ptr<Node>>& Siblings() const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  Node* parent_ = nullptr;
  // Only roots name their scene.
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  std::uint32_t componentVersion_ = 0;
};

// The first component that is a T on the nodes a walk visits; `walk(visitor)` runs the visitor per node
// and stops when it returns true.
template <class T, class Walk>
T* FirstComponentOnWalk(Walk&& walk) {
  T* found = nullptr;
  walk([&](const Node& n) {
    found = n.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}
template <class T, class Walk>
std::vector<T*> AllComponentsOnWalk(Walk&& walk) {
  std::vector<T*> out;
  walk([&](const Node& n) {
    n.AppendComponents(out);
    return false;
  });
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return GetNode().GetComponent<T>();
}

}  // namespace engine
