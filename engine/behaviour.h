#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_runner.h"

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
  // Several calls may be pending, also under one name; they run in due order, ties in scheduling order,
  // whether or not the behaviour is enabled, and are dropped when it is destroyed. A call scheduled during the
  // delayed-call phase runs in a later frame at the earliest. Calls without a name share the empty name.
  void InvokeAfter(std::function<void()> callback, float seconds, std::string name = {});
  // Calls `callback` after `firstDelay` seconds and then every `period` seconds (period > 0) until cancelled
  // or the behaviour is destroyed; at most once per frame, so periods missed by a long frame are dropped.
  void InvokeRepeating(std::function<void()> callback, float firstDelay, float period, std::string name = {});
  // Drops every pending delayed and repeating call of this behaviour, or those under one name.
  void CancelInvokes();
  void CancelInvokes(std::string_view name);
  // A call under this name is pending (a repeating one counts while it runs).
  bool IsInvoking(std::string_view name) const;
  int PendingInvokeCount() const { return pendingInvokes_; }

  // Runs a routine hosted by this behaviour (see RoutineRunner::Start). It stops when the behaviour is
  // disabled, its node deactivated, or either destroyed.
  RoutineHandle StartRoutine(Coroutine routine);
  void StopAllRoutines();

 protected:
  virtual void OnStart() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

 private:
  friend class World;
  friend class RoutineRunner;

  bool enabled_ = true;
  bool started_ = false;
  bool awaitingStart_ = false;
  int pendingInvokes_ = 0;
  int routineCount_ = 0;
  // Position in the world's per-frame list; -1 when not in it.
  int updateIndex_ = -1;
};

}  // namespace engine
