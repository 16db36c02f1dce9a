/*
 * Keeps one process-wide event with a count beside it, through which loaded links are told to let
 * go of their assets.
 */
#include "app/scenes/cache_link_sync.h"

#include "engine/event.h"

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

}  // namespace

void CacheLinkSync::ClearCache() {
  SyncState& s = State();
  if (s.clearCacheInvoked.Empty()) return;
  s.clearCacheInvoked.Raise();
  s.clearCacheInvoked.Clear();
}

void CacheLinkSync::AddClearCacheInvoked(Handler handler) {
  SyncState& s = State();
  // A link registers on each load attempt, also after a failed one, so repeats are ordinary and
  // must not be counted twice.
  if (!handler || s.clearCacheInvoked.Contains(handler)) return;
  s.clearCacheInvoked.Subscribe(std::move(handler));
  ++s.subscribersCount;
}

void CacheLinkSync::RemoveClearCacheInvoked(const Handler& handler) {
  SyncState& s = State();
  // Links unregister on destruction even if they never loaded, so only a real removal lowers the
  // count.
  if (s.clearCacheInvoked.Unsubscribe(handler)) --s.subscribersCount;
}

int CacheLinkSync::SubscribersCount() { return State().subscribersCount; }
void CacheLinkSync::SetSubscribersCount(int count) { State().subscribersCount = count; }

}  // namespace app
