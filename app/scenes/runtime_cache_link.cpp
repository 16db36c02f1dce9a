#include "app/scenes/runtime_cache_link.h"

#include "engine/templates.h"

namespace app {
namespace {

struct SyncState {
  engine::Event<> clearCacheInvoked;
  int subscribersCount = 0;
};

// Never destroyed: links held by objects that outlive static destruction may still unregister.
SyncState& State() {
  static SyncState* state = new SyncState;
  return *state;
}

// The inactive, kept-across-loads node that holds the template prototypes of the current world.
engine::Node* PrototypeHolder() {
  static engine::Ref<engine::Node> holder;
  if (engine::Node* live = holder.Get(); live && &live->GetWorld() == &engine::World::Current()) return live;
  engine::World& world = engine::World::Current();
  engine::Node* node = world.CreateNode("[Template prototypes]");
  node->SetActive(false);
  world.KeepAcrossSceneLoads(*node);
  holder = engine::Ref<engine::Node>::FromThis(node);
  return node;
}

}  // namespace

std::shared_ptr<engine::Node> LoadTemplatePrototype(std::string_view resourcePath) {
  auto original = engine::Template::Load(resourcePath);
  if (!original) return nullptr;
  engine::Node* prototype = engine::Instantiate(*original, PrototypeHolder());
  if (!prototype) return nullptr;
  prototype->SetName(original->GetName());
  return std::static_pointer_cast<engine::Node>(prototype->shared_from_this());
}

void CacheLinkSync::ClearCache() {
  SyncState& s = State();
  if (s.clearCacheInvoked.Empty()) return;
  s.clearCacheInvoked.Raise();
  s.clearCacheInvoked.Clear();
}

void CacheLinkSync::AddClearCacheInvoked(Handler handler) {
  SyncState& s = State();
  if (!handler || s.clearCacheInvoked.Contains(handler)) return;
  s.clearCacheInvoked.Subscribe(std::move(handler));
  ++s.subscribersCount;
}

void CacheLinkSync::RemoveClearCacheInvoked(const Handler& handler) {
  SyncState& s = State();
  if (s.clearCacheInvoked.Unsubscribe(handler)) --s.subscribersCount;
}

int CacheLinkSync::SubscribersCount() { return State().subscribersCount; }
void CacheLinkSync::SubscribersCount(int count) { State().subscribersCount = count; }

}  // namespace app
