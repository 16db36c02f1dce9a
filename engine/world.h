#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/application.h"
#include "engine/execution_order.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace engine {

class Behaviour;
class Engine;
class Transform;

// The scene graph of one engine: the loaded scenes, the kept-across-loads scene, every node and component,
// their lifecycle, destruction and the per-frame dispatch the frame loop calls. Main thread only.
//
// Destruction is two-phase: every hook runs first, then the objects leave the hierarchy and read as destroyed;
// their memory is released at the end of the frame (EndFrame), so a raw pointer taken during the frame stays
// valid until then, as a zombie that reads as absent.
class World {
 public:
  explicit World(Engine& engine);
  // Unloads every scene (destroy hooks run), then the kept-across-loads scene, then frees.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the current engine (Engine::Current()).
  static World& Current();
  Engine& GetEngine() const { return *engine_; }

  // --- Nodes ---
  // A new node under `parent`, or a root of the active scene (an empty "Untitled" scene is created when no
  // scene is loaded). `transform` replaces the plain Transform (it must not be attached yet). The node's
  // components are created at once when it is active in the hierarchy and no creation batch is open.
  // Returns null with an error line when the parent is destroyed or pending destruction.
  Node* CreateNode(std::string name = "New Node", Node* parent = nullptr,
                   std::shared_ptr<Transform> transform = nullptr);
  template <class TTransform>
  Node* CreateNode(std::string name, Node* parent = nullptr) {
    return CreateNode(std::move(name), parent, std::make_shared<TTransform>());
  }

  // --- Scenes ---
  // A new empty scene, loaded after the others; it becomes active when no scene is active.
  Scene* CreateScene(std::string name, int buildIndex = -1);
  Scene* GetActiveScene() const { return activeScene_; }
  // New root nodes go to the active scene. The kept-across-loads scene cannot be active.
  bool SetActiveScene(Scene* scene);
  // Destroys every node of the scene (all disable hooks, then all destroy hooks, then the memory) and
  // removes it. When it was active, the first remaining scene in load order becomes active.
  void UnloadScene(Scene* scene);
  // Loaded scenes in load order, without the kept-across-loads scene.
  int GetSceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene& GetKeptScene() const { return *keptScene_; }
  // Moves the node's root into the kept-across-loads scene (at the end of its roots).
  void KeepAcrossSceneLoads(Node& node);

  // --- A new run in the same process ---
  // At the end of the current frame: every scene is destroyed, the kept-across-loads one included (all
  // destroy hooks run), the run-reset hooks run in the order they were added, and the named scene is
  // requested as the first scene of the new run (it loads at the next frame boundary). A second request in
  // the same frame replaces the first.
  void RestartSession(std::string sceneName);
  bool IsRestartPending() const { return restartScene_.has_value(); }
  // For the per-run statics of the code above the engine, which a new run must find as at program start.
  // Hooks stay for the life of the world.
  void AddRunResetHook(std::function<void()> hook);
  // The frame loop calls this after the frame's last phase.
  void RunRequestedRestart();

  // --- Queries over the loaded scenes ---
  // Root nodes in the one stable order: the kept-across-loads roots first, then each loaded scene in load
  // order, roots in scene order. Only active roots unless includeInactive; never pending ones. out is cleared.
  void GetRootNodes(std::vector<Node*>& out, bool includeInactive = false) const;
  std::vector<Node*> GetRootNodes(bool includeInactive = false) const;
  // Depth-first pre-order over the roots above (see Node::VisitPreOrder for the visitor).
  template <class F>
  void Traverse(F&& visit, bool includeInactive = false) const {
    DispatchScope scope(const_cast<World&>(*this));
    for (Node* root : GetRootNodes(includeInactive))
      if (root->VisitPreOrder(visit, includeInactive)) return;
  }
  template <class T>
  T* FindComponentOfType(bool includeInactive = false) const {
    return FirstComponentOnWalk<T>([&](auto&& visit) { Traverse(visit, includeInactive); });
  }
  template <class T>
  std::vector<T*> FindComponentsOfType(bool includeInactive = false) const {
    return AllComponentsOnWalk<T>([&](auto&& visit) { Traverse(visit, includeInactive); });
  }
  // The first active node named by `path`: "Name" anywhere, "A/B/C" a chain of direct children starting at a
  // node named A anywhere, "/A/B" starting at a root named A. Active nodes only; null when none.
  Node* FindNode(std::string_view path) const;

  // --- Destruction ---
  // Deferred to the end of the frame; the object (for a node also its components and its subtree) reads as
  // absent from now on. The transform cannot be destroyed on its own: destroy the node.
  void Destroy(Object& object);
  // At once, also from inside any callback (the object's own OnCreate included).
  void DestroyImmediate(Object& object);
  std::size_t PendingDestroyCount() const { return pendingDestroys_.size(); }

  // --- Creation batches (for loaders) ---
  // While a batch is open, no creation hook runs; nodes and components are built first. Closing the outermost
  // batch creates the components of the batch's active nodes: by ascending execution order of their types,
  // then in tree order (pre-order, components in component order), each OnCreate followed by its OnEnable.
  // Components of inactive nodes wait for their first activation.
  void BeginCreationBatch();
  void EndCreationBatch();
  bool InCreationBatch() const { return batchDepth_ > 0; }
  ExecutionOrder& GetExecutionOrder() { return executionOrder_; }

  // --- The frame loop's entry points (see Engine::Step) ---
  void RunStart();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunDelayedCalls(double gameTime);
  void DeliverNotice(const Application::Notice& notice);
  void RunPendingDestroys();
  // Compacts the per-frame list and releases destroyed objects' memory.
  void EndFrame();
  // Frees destroyed objects' memory now, unless a dispatch is running (for code that never steps frames).
  void ReleaseDestroyed();
  // Behaviours in the per-frame list (created and not destroyed).
  std::size_t BehaviourCount() const { return behaviours_.size() - updateTombstones_; }

  // Marks a running dispatch or walk: destroyed objects' memory is not released while one is open.
  class DispatchScope {
   public:
    explicit DispatchScope(World& world) : world_(world) { ++world_.dispatchDepth_; }
    ~DispatchScope() { --world_.dispatchDepth_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

   private:
    World& world_;
  };

 private:
  friend class Behaviour;
  friend class Node;
  friend class Transform;

  struct DelayedCall {
    Behaviour* owner = nullptr;
    double due = 0.0;
    std::uint64_t sequence = 0;
    std::function<void()> callback;
    // Repeating calls only: seconds between calls.
    float period = -1.f;
    std::string name;
    // Taken out of the pending count: it is running or has run.
    bool started = false;
  };

  // Runs one hook of a component; an exception is logged with the component's type and swallowed.
  template <class F>
  void Invoke(Component& component, const char* hook, F&& call);
  void LogHookException(const Component& component, const char* hook, const char* what);

  Scene* SceneForNewNodes();
  void RefreshActive(Node& node);
  void Create(Component& component);
  void UpdateEnabledState(Component& component);
  void DestroyNodes(const std::vector<Node*>& roots);
  void DestroyComponent(Component& component);
  void Release(Component& component);
  void MarkSubtreePending(Node& node);
  std::shared_ptr<Node> Detach(Node& node);
  void Attach(std::shared_ptr<Node> node, Node* parent, Scene* scene, int index);
  void MoveNode(Node& node, Node* parent, Scene* scene, int index);

  void ScheduleInvoke(Behaviour& owner, std::function<void()> callback, float seconds, float period,
                      std::string name);
  void CancelInvokes(Behaviour& owner);
  void CancelInvokes(Behaviour& owner, std::string_view name);
  bool IsInvoking(const Behaviour& owner, std::string_view name) const;
  // Leaves "active and enabled": routines stop, then OnDisable runs.
  void NotifyDisabled(Component& component);

  // Destroys every node of every scene, the kept-across-loads scene's too (it stays, empty).
  void DestroyAllScenes();

  Engine* engine_;
  std::optional<std::string> restartScene_;
  std::vector<std::function<void()>> runResetHooks_;
  std::vector<std::shared_ptr<Scene>> scenes_;
  std::shared_ptr<Scene> keptScene_;
  Scene* activeScene_ = nullptr;
  ExecutionOrder executionOrder_;

  // Per-frame list in creation order; destroyed entries become null until EndFrame compacts.
  std::vector<Behaviour*> behaviours_;
  std::size_t updateTombstones_ = 0;
  std::vector<Behaviour*> startQueue_;
  std::vector<Behaviour*> startBatch_;

  std::vector<DelayedCall> delayed_;
  std::vector<DelayedCall> dueNow_;
  std::uint64_t nextInvokeSequence_ = 0;

  std::vector<std::shared_ptr<Object>> pendingDestroys_;
  std::vector<std::shared_ptr<Object>> destroyBatch_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  int dispatchDepth_ = 0;

  int batchDepth_ = 0;
  std::vector<Component*> batch_;
};

template <class F>
void World::Invoke(Component& component, const char* hook, F&& call) {
  DispatchScope scope(*this);
  try {
    call();
  } catch (const std::exception& e) {
    LogHookException(component, hook, e.what());
  } catch (...) {
    LogHookException(component, hook, "unknown exception");
  }
}

// Shorthands that act on the world the object belongs to. Null and absent objects are ignored.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
namespace detail {
template <class T>
Object* AsObject(T* p) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return p;
  } else {
    return dynamic_cast<Object*>(p);
  }
}
}  // namespace detail
template <class T>
void Destroy(const Ref<T>& ref) {
  if (auto p = ref.Lock()) Destroy(detail::AsObject(p.get()));
}
template <class T>
void DestroyImmediate(const Ref<T>& ref) {
  if (auto p = ref.Lock()) DestroyImmediate(detail::AsObject(p.get()));
}

}  // namespace engine
