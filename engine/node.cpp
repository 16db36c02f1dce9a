/*
 * Keeps the node side of the scene graph: lookups along parent and child links, checks before a
 * change, and the attaching of components. Work that reaches beyond the node is passed on:
 * creation, activation and component start-up to the World, reparenting to the Transform. Calls
 * that need a live node go through RequireLive and throw, while the name lookups return null when
 * they find nothing. Only a root stores its scene, so GetScene and Siblings climb to the root
 * first.
 */
#include "engine/node.h"

#include <stdexcept>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

Node::Node(Key, World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
  World& world = parent ? parent->GetWorld() : World::Current();
  return world.CreateNode(std::move(name), parent);
}

void Node::RequireLive() const {
  if (IsDestroyed()) throw MissingObjectError("The node '" + name_ + "' has been destroyed");
}

Scene* Node::GetScene() const {
  if (IsDestroyed()) return nullptr;
  return GetRoot()->scene_;
}

void Node::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("[Node] Layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0..31", this);
    return;
  }
  layer_ = layer;
}

void Node::SetActive(bool active) {
  RequireLive();
  // Setting the same value again must not start another refresh. The new flag is stored before
  // RefreshActive runs, so the world sees the changed state.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshActive(*this);
}

Transform& Node::GetTransform() const {
  RequireLive();
  return *transform_;
}

void Node::SetParent(Node* parent, bool keepWorldPose) {
  // GetTransform throws for a destroyed node, so both this node and the new parent are checked
  // before anything moves. A null parent is passed on as null.
  GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, keepWorldPose);
}

Node* Node::GetRoot() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return const_cast<Node*>(n);
}

Node* Node::GetChild(int index) const {
  RequireLive();
  if (index < 0 || index >= GetChildCount()) throw std::out_of_range("Node::GetChild: index out of bounds");
  return children_[static_cast<std::size_t>(index)].get();
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->IsAlive() && child->name_ == name) return child.get();
  return nullptr;
}

// Takes one segment per pass. "Arm/Hand" finds the child "Arm", cuts the path to "Hand", finds
// that below it and stops, as no slash is left. A leading, doubled or trailing slash makes an
// empty segment and gives null, and so does a name that isn't found.
Node* Node::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Node* current = this;
  while (current) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (segment.empty()) return nullptr;
    current = current->FindChild(segment);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
    if (path.empty()) return nullptr;
  }
  return const_cast<Node*>(current);
}

// Builds the path from the root down by recursion; a root's path is "/" and its name.
std::string Node::GetPath() const {
  std::string path = parent_ ? parent_->GetPath() : std::string();
  path += '/';
  path += name_;
  return path;
}

Component* Node::AddComponent(std::shared_ptr<Component> component) {
  if (!component) return nullptr;
  if (!IsAlive() || destroying_) {
    Log::Error("[Node] Can't add a component to '" + name_ + "': the node is destroyed", this);
    return nullptr;
  }
  // A component belongs to one node for its whole life here: one that already has a node is
  // refused, even if that node is this one.
  if (component->node_ || component->IsDestroyed()) {
    Log::Error("[Node] Can't add a component to '" + name_ + "': it is attached elsewhere or destroyed", this);
    return nullptr;
  }
  if (dynamic_cast<Transform*>(component.get())) {
    Log::Error("[Node] '" + name_ + "' already has its transform; create the node with the transform instead",
               this);
    return nullptr;
  }
  // Taken before the move below, which leaves `component` empty.
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  ++componentVersion_;
  // Last, because start-up hooks may look at the node: by now the component knows its node, is in
  // the list and is counted in the version. On an inactive node it is only attached.
  if (activeInHierarchy_) world_->Create(*raw);
  return raw;
}

Component* Node::GetComponentAt(int index) const {
  RequireLive();
  if (index < 0 || index >= GetComponentCount())
    throw std::out_of_range("Node::GetComponentAt: index out of bounds");
  return components_[static_cast<std::size_t>(index)].get();
}

// Compares addresses, not types; -1 means the component isn't on this node.
int Node::GetComponentIndex(const Component& component) const {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == &component) return static_cast<int>(i);
  return -1;
}

std::vector<std::shared_ptr<Node>>& Node::Siblings() const {
  RequireLive();
  // The reference is to the owning list itself, so changes through it change the graph.
  return parent_ ? parent_->children_ : GetRoot()->scene_->roots_;
}

}  // namespace engine
