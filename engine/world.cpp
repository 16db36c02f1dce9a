/*
 * Owns the scenes and their node trees, and drives the life of components: creation, enabling,
 * start, per-frame hooks, delayed calls and destruction. A component passes through Create and
 * UpdateEnabledState, waits in startQueue_ for RunStart, and then takes part in the frame passes.
 * Destroy only marks and queues; RunPendingDestroys runs the hooks and unlinks the objects, and
 * ReleaseDestroyed frees them once no dispatch is running. Hooks can change the world at any
 * point, so loops work on copies or indices, removed behaviours leave null slots, and state is
 * checked again before a hook runs.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <tuple>
#include <unordered_map>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/time.h"
#include "engine/type_name.h"

namespace engine {
namespace {

// Collects the node and its subtree in pre-order.
void CollectSubtree(Node& node, std::vector<Node*>& out) {
  // Parents come before their children, and siblings keep their order; EndCreationBatch and
  // DestroyNodes rely on this for the order of hooks.
  out.push_back(&node);
  for (int i = 0; i < node.GetChildCount(); ++i) CollectSubtree(*node.GetChild(i), out);
}

// Game time is a sum of float deltas; a call due within a microsecond of now is due now.
std::vector<Component*> ComponentsOf(const Node& node) {
  // A copy of the list, because the hooks RefreshActive runs may add or remove components on the
  // node it is walking.
  std::vector<Component*> out;
  out.reserve(static_cast<std::size_t>(node.GetComponentCount()));
  for (int i = 0; i < node.GetComponentCount(); ++i) out.push_back(node.GetComponentAt(i));
  return out;
}

}  // namespace

// The kept scene stays out of scenes_, so the lookups by name, index and build index do not return
// it, and UnloadScene refuses it.
World::World(Engine& engine)
    : engine_(&engine), keptScene_(std::make_shared<Scene>(Scene::Key{}, *this, "KeptAcrossSceneLoads", -1)) {}

World::~World() {
  // Load order first; the kept-across-loads scene (the longest-lived services) last. Destroy hooks may create
  // nodes again, so repeat a few times.
  std::vector<Node*> roots;
  // The limit of 8 passes ends the loop even when destroy hooks keep creating nodes.
  for (int pass = 0; pass < 8 && (!scenes_.empty() || !keptScene_->roots_.empty()); ++pass) {
    while (!scenes_.empty()) UnloadScene(scenes_.front().get());
    keptScene_->GetRootNodes(roots);
    DestroyNodes(roots);
  }
  ObjectLifetime::MarkDestroyed(*keptScene_);
  pendingDestroys_.clear();
  delayed_.clear();
  // ReleaseDestroyed returns early while the depth is above zero, so it is reset to let the
  // graveyard empty.
  dispatchDepth_ = 0;
  ReleaseDestroyed();
}

World& World::Current() { return Engine::Current().GetWorld(); }

void World::LogHookException(const Component& component, const char* hook, const char* what) {
  // Built by appending: g++ 12 warns falsely (-Wrestrict) on a chain of string operator+ here.
  std::string line = "[";
  line += TypeNameOf(component);
  line += "] Exception in ";
  line += hook;
  line += ": ";
  line += what;
  Log::Error(line, &component);
}

// --- Nodes ---

Node* World::CreateNode(std::string name, Node* parent, std::shared_ptr<Transform> transform) {
  // A parent in the middle of DestroyNodes is refused too: its subtree has been collected already,
  // and a child added now would miss its destroy hooks.
  if (parent && (!parent->IsAlive() || parent->destroying_)) {
    Log::Error("[World] Can't create '" + name + "' under '" + parent->GetName() + "': the parent is destroyed");
    return nullptr;
  }
  if (parent && &parent->GetWorld() != this) {
    Log::Error("[World] Can't create '" + name + "' under a node of another world");
    return nullptr;
  }
  if (!transform) transform = std::make_shared<Transform>();
  // A transform belongs to one node for life, so one that already has a node or is destroyed
  // cannot be passed in.
  if (transform->node_ || transform->IsDestroyed()) {
    Log::Error("[World] Can't create '" + name + "' with a transform that is attached elsewhere or destroyed");
    return nullptr;
  }
  auto node = std::make_shared<Node>(Node::Key{}, *this, std::move(name));
  Node* raw = node.get();
  Transform* tr = transform.get();
  tr->node_ = raw;
  raw->transform_ = tr;
  raw->components_.push_back(std::move(transform));
  Attach(std::move(node), parent, parent ? nullptr : SceneForNewNodes(), -1);
  // The flag is set before any hook, so OnParentChanged and OnCreate see the final state. Under an
  // inactive parent the transform stays uncreated until RefreshActive first switches the node on.
  raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  if (parent) Invoke(*tr, "OnParentChanged", [tr] { tr->OnParentChanged(); });
  if (raw->activeInHierarchy_) Create(*tr);
  return raw;
}

Scene* World::SceneForNewNodes() {
  // Falls back from the active scene to the first loaded one, then to a new "Untitled" scene, so a
  // root node always gets a scene.
  if (activeScene_ && activeScene_->IsLoaded()) return activeScene_;
  activeScene_ = nullptr;
  for (const auto& scene : scenes_)
    if (scene->IsLoaded()) return activeScene_ = scene.get();
  return CreateScene("Untitled");
}

void World::Attach(std::shared_ptr<Node> node, Node* parent, Scene* scene, int index) {
  Node& n = *node;
  n.parent_ = parent;
  // A node's scene_ is set on roots alone; a child leaves it null and belongs to its root's scene.
  // Keep the two exclusive, as Detach picks the owning list from parent_.
  n.scene_ = parent ? nullptr : scene;
  auto& siblings = parent ? parent->children_ : scene->roots_;
  // A negative index, or one past the end, appends.
  if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
  siblings.insert(siblings.begin() + index, std::move(node));
}

std::shared_ptr<Node> World::Detach(Node& node) {
  auto& siblings = node.parent_ ? node.parent_->children_ : node.scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &node; });
  // Ownership is taken out before the erase, which would otherwise drop the list's reference to
  // the node. The node must be in the list its links name.
  std::shared_ptr<Node> owned = std::move(*it);
  siblings.erase(it);
  node.parent_ = nullptr;
  node.scene_ = nullptr;
  return owned;
}

void World::MoveNode(Node& node, Node* parent, Scene* scene, int index) {
  // The index counts the siblings left after the removal: moving A to 1 in A, B, C inserts into B,
  // C and gives B, A, C.
  Attach(Detach(node), parent, scene, index);
  RefreshActive(node);
}

// --- Activation and lifecycle ---

void World::RefreshActive(Node& node) {
  const bool active = node.activeSelf_ && (!node.parent_ || node.parent_->activeInHierarchy_);
  // With no change in the effective state there is nothing to tell: switching a node under an
  // inactive parent ends here.
  if (active == node.activeInHierarchy_) return;
  DispatchScope scope(*this);
  // Flags first, for the whole subtree, so that every hook sees the final state.
  std::vector<Node*> changed;
  // A child switched off by itself ends the descent, since its subtree is inactive whatever
  // happens above it.
  auto collect = [&](auto& self, Node& n) -> void {
    n.activeInHierarchy_ = active;
    changed.push_back(&n);
    for (const auto& child : n.children_)
      if (child->activeSelf_ && !child->IsDestroyed()) self(self, *child);
  };
  collect(collect, node);
  for (Node* n : changed) {
    // A hook may have destroyed or switched the node since.
    if (n->IsDestroyed() || n->activeInHierarchy_ != active) continue;
    for (Component* c : ComponentsOf(*n)) {
      if (c->IsDestroyed() || c->node_ != n) continue;
      // A component on a node that was inactive until now gets its OnCreate here, and Create goes
      // on to enable it.
      if (active && !c->created_) {
        Create(*c);
      } else {
        UpdateEnabledState(*c);
      }
    }
  }
}

void World::Create(Component& component) {
  // Inside a batch the component is only noted; EndCreationBatch sorts the list and calls Create
  // again once the depth is zero.
  if (batchDepth_ > 0) {
    batch_.push_back(&component);
    return;
  }
  if (component.created_) return;
  // Set before the hook, so a nested activation from OnCreate does not create the component twice.
  component.created_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    // The behaviour remembers its slot, which lets Release clear it without a search. EndFrame
    // must update the number when it moves entries.
    b->updateIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
  }
  Invoke(component, "OnCreate", [&] { component.OnCreate(); });
  // The state is read after OnCreate, so a component that switched itself off there gets no
  // OnEnable.
  UpdateEnabledState(component);
}

void World::UpdateEnabledState(Component& c) {
  const bool enabled =
      c.created_ && c.node_ && c.IsAlive() && c.node_->activeInHierarchy_ && c.IsEnabledSelf();
  // enabledNotified_ holds what the component was last told, so OnEnable and OnDisable alternate
  // however often this is called.
  if (enabled == c.enabledNotified_) return;
  if (enabled) {
    c.enabledNotified_ = true;
    // A behaviour waits in the start queue at most once, and never again after it has started;
    // disabling and enabling it later does not repeat OnStart.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_ && !b->awaitingStart_) {
      b->awaitingStart_ = true;
      startQueue_.push_back(b);
    }
    Invoke(c, "OnEnable", [&] { c.OnEnable(); });
  } else {
    NotifyDisabled(c);
  }
}

void World::NotifyDisabled(Component& c) {
  // Cleared first, so a nested call from OnDisable finds nothing left to report. Routines stop
  // before the hook runs.
  c.enabledNotified_ = false;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) engine_->GetRoutines().StopAll(*b);
  Invoke(c, "OnDisable", [&] { c.OnDisable(); });
}

// Batches nest: only the outermost EndCreationBatch creates the components gathered so far.
void World::BeginCreationBatch() { ++batchDepth_; }

void World::EndCreationBatch() {
  if (batchDepth_ == 0) {
    Log::Error("[World] EndCreationBatch without BeginCreationBatch");
    return;
  }
  if (--batchDepth_ > 0) return;
  std::vector<Component*> batch;
  // The list is emptied before any hook runs, so a batch opened inside a hook collects into a
  // fresh one.
  batch.swap(batch_);
  DispatchScope scope(*this);

  // Tree order over the whole trees the batch touched.
  std::unordered_map<const Node*, int> treeIndex;
  for (Component* c : batch) {
    if (!c->node_) continue;
    Node* root = c->node_->GetRoot();
    // A known root means its whole tree is already numbered. Numbers run on from tree to tree, in
    // the order the batch reached them.
    if (treeIndex.count(root)) continue;
    std::vector<Node*> nodes;
    CollectSubtree(*root, nodes);
    for (Node* n : nodes) treeIndex.emplace(n, static_cast<int>(treeIndex.size()));
  }
  struct Entry {
    int order;
    int node;
    int slot;
    Component* component;
  };
  std::vector<Entry> entries;
  entries.reserve(batch.size());
  for (Component* c : batch) {
    if (!c->node_ || c->created_) continue;
    entries.push_back({executionOrder_.Get(typeid(*c)), treeIndex[c->node_], c->node_->GetComponentIndex(*c), c});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Execution order wins over tree position, and the component's slot on its node comes last:
    // order -10 on node 5 is created before order 0 on node 0.
    return std::tie(a.order, a.node, a.slot) < std::tie(b.order, b.node, b.slot);
  });
  // A component noted twice has equal keys in both entries, so sorting puts them side by side and
  // unique can drop the second.
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return a.component == b.component; }),
                entries.end());
  for (const Entry& e : entries) {
    Component& c = *e.component;
    // An earlier hook in this loop may have destroyed, created or switched off this component. One
    // left inactive is created when its node becomes active.
    if (c.IsDestroyed() || !c.node_ || c.created_ || !c.node_->activeInHierarchy_) continue;
    Create(c);
  }
}

// --- Scenes ---

Scene* World::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_shared<Scene>(Scene::Key{}, *this, std::move(name), buildIndex));
  Scene* scene = scenes_.back().get();
  // The first scene becomes active by itself; later ones need SetActiveScene while a loaded scene
  // is active.
  if (!activeScene_ || !activeScene_->IsLoaded()) activeScene_ = scene;
  return scene;
}

bool World::SetActiveScene(Scene* scene) {
  if (!scene || !scene->IsLoaded() || scene == keptScene_.get() || &scene->GetWorld() != this) {
    Log::Error("[World] Only a loaded scene can be the active scene");
    return false;
  }
  activeScene_ = scene;
  return true;
}

void World::UnloadScene(Scene* scene) {
  if (!scene || scene->IsDestroyed() || scene->unloading_) return;
  if (scene == keptScene_.get()) {
    Log::Error("[World] The kept-across-loads scene is never unloaded");
    return;
  }
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
  if (it == scenes_.end()) return;
  DispatchScope scope(*this);
  // Makes a second UnloadScene from a destroy hook return at once.
  scene->unloading_ = true;
  if (activeScene_ == scene) {
    // The active role passes to the first loaded scene before the hooks run. If none is left it
    // stays null, and SceneForNewNodes makes a scene when one is needed.
    activeScene_ = nullptr;
    for (const auto& s : scenes_)
      if (s->IsLoaded()) {
        activeScene_ = s.get();
        break;
      }
  }
  // Destroy hooks may create or move nodes into the scene; take those too.
  std::vector<Node*> roots;
  for (int pass = 0; pass < 8 && !scene->roots_.empty(); ++pass) {
    scene->GetRootNodes(roots);
    DestroyNodes(roots);
  }
  ObjectLifetime::MarkDestroyed(*scene);
  // Searched again, because hooks may have created or unloaded scenes and so invalidated the
  // iterator found above.
  it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
  graveyard_.push_back(std::move(*it));
  scenes_.erase(it);
}

Scene* World::GetSceneAt(int index) const {
  if (index < 0 || index >= GetSceneCount()) return nullptr;
  return scenes_[static_cast<std::size_t>(index)].get();
}

Scene* World::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->IsLoaded() && s->GetName() == name) return s.get();
  return nullptr;
}

Scene* World::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : scenes_)
    if (s->IsLoaded() && s->GetBuildIndex() == buildIndex) return s.get();
  return nullptr;
}

void World::KeepAcrossSceneLoads(Node& node) {
  if (!node.IsAlive() || node.destroying_) return;
  // Only whole trees move between scenes, so the node's root goes.
  Node& root = *node.GetRoot();
  if (root.scene_ == keptScene_.get()) return;
  // No activation refresh is needed: a root's effective state does not depend on its scene.
  Attach(Detach(root), nullptr, keptScene_.get(), -1);
}

// --- Queries ---

void World::GetRootNodes(std::vector<Node*>& out, bool includeInactive) const {
  out.clear();
  auto add = [&](const Scene& scene) {
    for (const auto& root : scene.roots_)
      if (root->IsAlive() && (includeInactive || root->activeSelf_)) out.push_back(root.get());
  };
  // Roots of the kept scene come first, then the loaded scenes in list order, so FindNode prefers
  // a kept node over a scene's node of the same name.
  add(*keptScene_);
  for (const auto& scene : scenes_)
    if (scene->IsLoaded()) add(*scene);
}

std::vector<Node*> World::GetRootNodes(bool includeInactive) const {
  std::vector<Node*> out;
  GetRootNodes(out, includeInactive);
  return out;
}

Node* World::FindNode(std::string_view path) const {
  // "/Arm/Hand" must begin at a root named Arm, while "Arm/Hand" may begin at a node anywhere in a
  // tree.
  const bool fromRoot = !path.empty() && path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  if (path.empty()) return nullptr;
  std::vector<std::string_view> segments;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    segments.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    // An empty segment, as in "Arm//Hand" or "Arm/", matches nothing.
    if (segments.back().empty()) return nullptr;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // Walks down from a node that already matches segment 0, taking the first live, active child
  // with each next name. It does not go back to try a later sibling of the same name.
  auto follow = [&](const Node& first) -> Node* {
    const Node* current = &first;
    for (std::size_t i = 1; i < segments.size() && current; ++i) {
      const Node* next = nullptr;
      for (int c = 0; c < current->GetChildCount(); ++c) {
        const Node* child = current->GetChild(c);
        if (child->IsAlive() && child->ActiveInHierarchy() && child->GetName() == segments[i]) {
          next = child;
          break;
        }
      }
      current = next;
    }
    return const_cast<Node*>(current);
  };
  Node* found = nullptr;
  for (Node* root : GetRootNodes(false)) {
    if (fromRoot) {
      if (root->GetName() == segments.front() && (found = follow(*root))) return found;
      continue;
    }
    root->VisitPreOrder([&](const Node& n) { return n.GetName() == segments.front() && (found = follow(n)); });
    if (found) return found;
  }
  return nullptr;
}

// --- Destruction ---

void World::MarkSubtreePending(Node& node) {
  ObjectLifetime::MarkPendingDestroy(node);
  for (const auto& c : node.components_) ObjectLifetime::MarkPendingDestroy(*c);
  for (const auto& child : node.children_) MarkSubtreePending(*child);
}

void World::Destroy(Object& object) {
  if (!object.IsAlive()) return;
  if (auto* node = dynamic_cast<Node*>(&object)) {
    // The whole subtree is marked at once, though its hooks run later, in RunPendingDestroys.
    MarkSubtreePending(*node);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    if (dynamic_cast<Transform*>(component) && component->node_) {
      Log::Error("[World] Can't destroy the transform of '" + component->GetName() + "'; destroy the node instead");
      return;
    }
    ObjectLifetime::MarkPendingDestroy(*component);
  } else {
    Log::Error("[World] Destroy takes a node or a component; unload a scene with UnloadScene");
    return;
  }
  // The queue shares ownership, so the object outlives its request even if something else unlinks
  // it first.
  pendingDestroys_.push_back(object.shared_from_this());
}

void World::DestroyImmediate(Object& object) {
  if (object.IsDestroyed()) return;
  if (auto* node = dynamic_cast<Node*>(&object)) {
    DestroyNodes({node});
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponent(*component);
  } else {
    Log::Error("[World] DestroyImmediate takes a node or a component; unload a scene with UnloadScene");
    return;
  }
}

void World::DestroyNodes(const std::vector<Node*>& roots) {
  DispatchScope scope(*this);
  std::vector<Node*> nodes;
  std::vector<Node*> tops;
  for (Node* root : roots) {
    // A root inside a tree already collected by this call, or by an outer one, is flagged and must
    // not be detached a second time.
    if (root->IsDestroyed() || root->destroying_) continue;
    tops.push_back(root);
    const std::size_t first = nodes.size();
    CollectSubtree(*root, nodes);
    for (std::size_t i = first; i < nodes.size(); ++i) {
      Node& n = *nodes[i];
      n.destroying_ = true;
      ObjectLifetime::MarkPendingDestroy(n);
      for (const auto& c : n.components_) ObjectLifetime::MarkPendingDestroy(*c);
    }
  }
  // Phase 1: every disable hook, then every destroy hook, while the trees are still whole.
  std::vector<Component*> components;
  for (Node* n : nodes)
    for (const auto& c : n->components_) components.push_back(c.get());
  for (Component* c : components) {
    // Components that were never told they are enabled get no OnDisable; below, those never
    // created get no OnDestroy.
    if (c->IsDestroyed() || !c->enabledNotified_) continue;
    NotifyDisabled(*c);
  }
  for (Component* c : components) {
    // A component whose own DestroyComponent is under way runs its hook there.
    if (c->IsDestroyed() || !c->created_ || c->destroying_) continue;
    c->destroying_ = true;
    Invoke(*c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  // Phase 2: out of the hierarchy, flagged destroyed, memory handed to the graveyard.
  for (Node* top : tops) graveyard_.push_back(Detach(*top));
  for (Node* n : nodes) {
    for (auto& c : n->components_) {
      Release(*c);
      graveyard_.push_back(std::move(c));
    }
    n->components_.clear();
    ++n->componentVersion_;
    for (auto& child : n->children_) graveyard_.push_back(std::move(child));
    n->children_.clear();
    n->parent_ = nullptr;
    n->scene_ = nullptr;
    n->activeInHierarchy_ = false;
    ObjectLifetime::MarkDestroyed(*n);
  }
}

void World::DestroyComponent(Component& c) {
  if (c.IsDestroyed() || c.destroying_) return;
  // A node needs its transform as long as it exists, so the two go together in DestroyNodes.
  if (dynamic_cast<Transform*>(&c) && c.node_) {
    Log::Error("[World] Can't destroy the transform of '" + c.GetName() + "'; destroy the node instead");
    return;
  }
  DispatchScope scope(*this);
  c.destroying_ = true;
  ObjectLifetime::MarkPendingDestroy(c);
  if (c.enabledNotified_) NotifyDisabled(c);
  if (c.created_) Invoke(c, "OnDestroy", [&] { c.OnDestroy(); });
  // The hooks may have destroyed the whole node, which released this component already.
  if (c.IsDestroyed()) return;
  if (Node* node = c.node_) {
    auto& list = node->components_;
    // Looked up after the hooks, which may have changed the list. The graveyard must own the
    // component before the erase, since Release still uses it.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
      graveyard_.push_back(std::move(*it));
      list.erase(it);
      ++node->componentVersion_;
    }
  }
  Release(c);
}

void World::Release(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->updateIndex_ >= 0) {
      // The slot is nulled, not erased, because a frame pass may be walking the list by index. The
      // count tells EndFrame there are gaps to close.
      behaviours_[static_cast<std::size_t>(b->updateIndex_)] = nullptr;
      b->updateIndex_ = -1;
      ++updateTombstones_;
    }
    if (b->awaitingStart_) {
      // The behaviour may sit in the waiting queue or in the batch RunStart is working through, so
      // both are cleared of it.
      std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
      std::replace(startBatch_.begin(), startBatch_.end(), b, static_cast<Behaviour*>(nullptr));
      b->awaitingStart_ = false;
    }
    CancelInvokes(*b);
    engine_->GetRoutines().StopAll(*b);
  }
  c.enabledNotified_ = false;
  c.node_ = nullptr;
  ObjectLifetime::MarkDestroyed(c);
}

void World::RunPendingDestroys() {
  DispatchScope scope(*this);
  // Destroy hooks may request more destroys; those run in this same phase.
  while (!pendingDestroys_.empty()) {
    // New requests made by hooks land in the emptied queue, and the outer loop picks them up; the
    // batch being walked does not change.
    destroyBatch_.swap(pendingDestroys_);
    for (const auto& object : destroyBatch_) {
      // When a parent and its child are both queued, destroying the parent also destroys the
      // child, whose own entry is then skipped.
      if (object->IsDestroyed()) continue;
      if (auto* node = dynamic_cast<Node*>(object.get())) {
        DestroyNodes({node});
      } else if (auto* component = dynamic_cast<Component*>(object.get())) {
        DestroyComponent(*component);
      }
    }
    destroyBatch_.clear();
  }
}

void World::ReleaseDestroyed() {
  // Running loops hold raw pointers to objects that may already be destroyed; they can still be
  // checked because nothing is freed until the depth is back to zero.
  if (dispatchDepth_ > 0) return;
  // Destructors may touch the world again; free from a local list.
  while (!graveyard_.empty()) {
    std::vector<std::shared_ptr<Object>> dead;
    dead.swap(graveyard_);
    dead.clear();
  }
}

// --- Per-frame dispatch ---

void World::RunStart() {
  DispatchScope scope(*this);
  // Behaviours enabled by a Start also start in this phase.
  while (!startQueue_.empty()) {
    startBatch_.swap(startQueue_);
    for (std::size_t i = 0; i < startBatch_.size(); ++i) {
      Behaviour* b = startBatch_[i];
      if (!b) continue;
      b->awaitingStart_ = false;
      // A behaviour disabled while waiting is dropped here with its flag cleared, so
      // UpdateEnabledState queues it again when it is next enabled.
      if (!b->IsAlive() || b->started_ || !b->enabledNotified_) continue;
      b->started_ = true;
      Invoke(*b, "OnStart", [b] { b->OnStart(); });
    }
    startBatch_.clear();
  }
}

// Defines one Run method for each hook name. The loop goes by index, since hooks may append
// behaviours and make the vector reallocate, and it skips slots nulled by Release.
#define GLIMMER_DISPATCH(Hook)                                                       \
  void World::Run##Hook() {                                                          \
    DispatchScope scope(*this);                                                      \
    /* Behaviours created during the pass wait for the next one. */                  \
    const std::size_t count = behaviours_.size();                                    \
    for (std::size_t i = 0; i < count; ++i) {                                        \
      Behaviour* b = behaviours_[i];                                                 \
      if (!b || !b->started_ || !b->enabledNotified_ || !b->IsAlive()) continue;     \
      Invoke(*b, #Hook, [b] { b->Hook(); });                                         \
    }                                                                                \
  }
GLIMMER_DISPATCH(FixedUpdate)
GLIMMER_DISPATCH(Update)
GLIMMER_DISPATCH(LateUpdate)
#undef GLIMMER_DISPATCH

void World::ScheduleInvoke(Behaviour& owner, std::function<void()> callback, float seconds, float period,
                           std::string name) {
  const double now = engine_->GetTime().timeAsDouble;
  DelayedCall call;
  call.owner = &owner;
  // A negative delay counts as zero. A call scheduled from inside a running callback goes to
  // delayed_, so it waits for the next RunDelayedCalls even when already due.
  call.due = now + std::max(0.f, seconds);
  call.sequence = nextInvokeSequence_++;
  call.callback = std::move(callback);
  call.period = period;
  call.name = std::move(name);
  delayed_.push_back(std::move(call));
  ++owner.pendingInvokes_;
}

void World::CancelInvokes(Behaviour& owner) {
  // The count leaves out a repeating call whose callback is running, so dueNow_ must be empty as
  // well before there is nothing to cancel.
  if (owner.pendingInvokes_ == 0 && dueNow_.empty()) return;
  std::erase_if(delayed_, [&](const DelayedCall& d) { return d.owner == &owner; });
  for (auto& d : dueNow_)
    if (d.owner == &owner) d.owner = nullptr;
  owner.pendingInvokes_ = 0;
}

void World::CancelInvokes(Behaviour& owner, std::string_view name) {
  const auto removed =
      std::erase_if(delayed_, [&](const DelayedCall& d) { return d.owner == &owner && d.name == name; });
  owner.pendingInvokes_ -= static_cast<int>(removed);
  for (auto& d : dueNow_) {
    if (d.owner != &owner || d.name != name) continue;
    // RunDelayedCalls already took a started call off the count. Clearing the owner stops a
    // waiting call from running and a running one from repeating.
    if (!d.started) --owner.pendingInvokes_;
    d.owner = nullptr;
  }
}

bool World::IsInvoking(const Behaviour& owner, std::string_view name) const {
  auto pending = [&](const DelayedCall& d) { return d.owner == &owner && d.name == name; };
  if (std::any_of(delayed_.begin(), delayed_.end(), pending)) return true;
  // A one-shot call no longer counts once its callback has begun, while a repeating one still
  // does, as it will be scheduled again.
  return std::any_of(dueNow_.begin(), dueNow_.end(),
                     [&](const DelayedCall& d) { return pending(d) && (!d.started || d.period > 0.f); });
}

void World::RunDelayedCalls(double gameTime) {
  if (delayed_.empty()) return;
  DispatchScope scope(*this);
  dueNow_.clear();
  // Compacts in place: due calls move out and the others slide down, keeping their order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < delayed_.size(); ++i) {
    if (delayed_[i].due <= gameTime + kDueSlack) {
      dueNow_.push_back(std::move(delayed_[i]));
    } else {
      // Never onto itself: a self-moved string may come out empty.
      if (kept != i) delayed_[kept] = std::move(delayed_[i]);
      ++kept;
    }
  }
  delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(kept), delayed_.end());
  std::sort(dueNow_.begin(), dueNow_.end(), [](const DelayedCall& a, const DelayedCall& b) {
    // Calls due at the same time run in the order they were scheduled.
    return std::tie(a.due, a.sequence) < std::tie(b.due, b.sequence);
  });
  for (std::size_t i = 0; i < dueNow_.size(); ++i) {
    Behaviour* owner = dueNow_[i].owner;
    if (!owner || !owner->IsAlive()) continue;
    --owner->pendingInvokes_;
    dueNow_[i].started = true;
    auto callback = std::move(dueNow_[i].callback);
    Invoke(*owner, dueNow_[i].period > 0.f ? "InvokeRepeating callback" : "InvokeAfter callback", callback);
    // Cancelled meanwhile (the owner is cleared), or a one-shot call: done.
    DelayedCall& call = dueNow_[i];
    // The owner is read again from the entry, because the callback may have cancelled the call or
    // destroyed the behaviour.
    if (call.period <= 0.f || !call.owner || !call.owner->IsAlive()) continue;
    // The next period after now; periods a long frame jumped over are dropped.
    const double period = call.period;
    // Stays on the original grid: due 1.0 with period 0.5 at time 2.2 gives floor(2.4) + 1 = 3
    // periods, so the next call is due at 2.5.
    call.due += period * (std::floor((gameTime + kDueSlack - call.due) / period) + 1.0);
    call.callback = std::move(callback);
    call.sequence = nextInvokeSequence_++;
    call.started = false;
    ++call.owner->pendingInvokes_;
    delayed_.push_back(std::move(call));
  }
  dueNow_.clear();
}

void World::DeliverNotice(const Application::Notice& notice) {
  DispatchScope scope(*this);
  // Targets are gathered before any hook runs, so changes to the trees cannot disturb the walk;
  // components not yet created are left out.
  std::vector<Component*> targets;
  Traverse(
      [&](const Node& n) {
        for (const auto& c : n.components_)
          if (c->created_ && c->IsAlive()) targets.push_back(c.get());
      },
      true);
  for (Component* c : targets) {
    if (!c->IsAlive()) continue;
    switch (notice.kind) {
      case Application::NoticeKind::Pause:
        Invoke(*c, "OnApplicationPause", [&] { c->OnApplicationPause(notice.value); });
        break;
      case Application::NoticeKind::Focus:
        Invoke(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(notice.value); });
        break;
      case Application::NoticeKind::Quit:
        Invoke(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
        break;
    }
  }
}

void World::EndFrame() {
  // Closes the gaps left by Release, for example A, null, B becomes A, B with B's index set to 1.
  // This must wait until no pass is using the indices.
  if (updateTombstones_ > 0 && dispatchDepth_ == 0) {
    std::size_t next = 0;
    for (Behaviour* b : behaviours_) {
      if (!b) continue;
      b->updateIndex_ = static_cast<int>(next);
      behaviours_[next++] = b;
    }
    behaviours_.resize(next);
    updateTombstones_ = 0;
  }
  ReleaseDestroyed();
}

void Destroy(Object* object) {
  if (!object) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    node->GetWorld().Destroy(*node);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    // A component without a node has no world to queue it, so the call does nothing.
    if (component->IsAttached()) component->GetWorld().Destroy(*component);
  }
}

// An object outside any world (a material instance) is marked destroyed, so that its handles read as absent.
void DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    node->GetWorld().DestroyImmediate(*node);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (component->IsAttached()) {
      component->GetWorld().DestroyImmediate(*component);
    } else {
      ObjectLifetime::MarkDestroyed(*component);
    }
  } else {
    // An asset made at run time (a material instance): handles to it read as absent from now on.
    ObjectLifetime::MarkDestroyed(*object);
  }
}

}  // namespace engine
