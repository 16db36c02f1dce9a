#pragma once

#include <functional>

#include "engine/component.h"

namespace engine {

// A component with an on/off switch and per-frame hooks.
//
//   OnStart      once, in the first frame's start phase after the behaviour became active and enabled,
//                before its first FixedUpdate/Update/LateUpdate;
//   FixedUpdate  once per elapsed fixed step (Time::fixedDeltaTime of game time), before Update;
//   Update       once per frame;
//   LateUpdate   once per frame, after delayed calls and the animation phase.
// Per-frame hooks run only while the behaviour is active and enabled, in creation order.
class Behaviour : public Component {
 public:
  bool IsEnabled() const { return enabled_; }
  // Delivers OnEnable/OnDisable at once when this changes "active and enabled".
  void SetEnabled(bool enabled);
  bool IsEnabledSelf() const override { return enabled_; }
  bool HasStarted() const { return started_; }

  // Calls `callback` once `seconds` of game time (scaled) have passed, in the frame loop's delayed-call phase.
  // Several calls may be pending; they run in due order, ties in scheduling order, whether or not the behaviour
  // is enabled, and are dropped when it is destroyed. A call scheduled during the delayed-call phase runs in a
  // later frame at the earliest.
  void InvokeAfter(std::function<void()> callback, float seconds);
  // Drops every pending delayed call of this behaviour.
  void CancelInvokes();
  int PendingInvokeCount() const { return pendingInvokes_; }

 protected:
  virtual void OnStart() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

 private:
  friend class World;

  bool enabled_ = true;
  bool started_ = false;
  bool awaitingStart_ = false;
  int pendingInvokes_ = 0;
  // Position in the world's per-frame list; -1 when not in it.
  int updateIndex_ = -1;
};

}  // namespace engine
