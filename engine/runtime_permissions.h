#pragma once

#include <deque>
#include <functional>
#include <set>

namespace engine {

enum class Permission { ExternalStorageWrite };

// The platform's runtime permissions, headless. A desktop grants everything; tests revoke a permission and
// script the player's answers. A request is answered on the next frame (through the main-thread queue) with
// the next scripted answer, else with the permission's current state; a granting answer grants it.
// Main thread only.
class RuntimePermissions {
 public:
  struct Answer {
    bool granted = true;
    // The player asked never to be asked again.
    bool neverAskAgain = false;
  };
  using Callback = std::function<void(bool granted, bool neverAskAgain)>;

  static RuntimePermissions& Current();

  bool IsGranted(Permission permission) const { return !revoked_.contains(permission); }
  void SetGranted(Permission permission, bool granted);
  void Request(Permission permission, Callback callback);
  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  int RequestCount() const { return requests_; }
  // Everything granted, no scripted answers, no requests counted.
  void Reset();

 private:
  std::set<Permission> revoked_;
  std::deque<Answer> answers_;
  int requests_ = 0;
};

}  // namespace engine
