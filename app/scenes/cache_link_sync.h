#pragma once

#include "engine/delegate.h"

namespace app {

// The one clear signal of the loaded cache links. The scene switch raises it before each location load so
// that the old location's templates can be released. Main thread only.
class CacheLinkSync {
 public:
  using Handler = engine::Delegate<void()>;

  // Calls every registered handler, in registration order, over the list as it was when the call began
  // (each link unregisters itself meanwhile), then forgets them all.
  static void ClearCache();
  // Registers the handler unless the same one (same target and operation) already is, and counts it.
  static void AddClearCacheInvoked(Handler handler);
  // Unregisters the handler when it is registered, and uncounts it.
  static void RemoveClearCacheInvoked(const Handler& handler);

  static int SubscribersCount();
  static void SetSubscribersCount(int count);
};

}  // namespace app
