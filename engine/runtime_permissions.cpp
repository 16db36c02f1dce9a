/*
 * Keeps the set of revoked permissions and answers requests from a scripted queue or, when that is
 * empty, from the current state.
 */
#include "engine/runtime_permissions.h"

#include "engine/engine.h"

namespace engine {

RuntimePermissions& RuntimePermissions::Current() {
  static RuntimePermissions permissions;
  return permissions;
}

void RuntimePermissions::SetGranted(Permission permission, bool granted) {
  if (granted) {
    revoked_.erase(permission);
  } else {
    revoked_.insert(permission);
  }
}

// A granting answer takes effect at once, though the callback is posted for later; a refusing
// answer leaves the permission's state unchanged.
void RuntimePermissions::Request(Permission permission, Callback callback) {
  ++requests_;
  Answer answer{IsGranted(permission), false};
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  if (answer.granted) SetGranted(permission, true);
  Engine::Current().GetMainThreadQueue().Post(
      [callback = std::move(callback), answer] { callback(answer.granted, answer.neverAskAgain); });
}

void RuntimePermissions::Reset() {
  revoked_.clear();
  answers_.clear();
  requests_ = 0;
}

}  // namespace engine
