#pragma once

#include <string_view>

#include "engine/colliders.h"
#include "engine/object.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_runner.h"
#include "engine/spline_follower.h"
#include "toolkit/animation/base_animation_controller.h"
#include "world/stop_manager.h"
#include "world/traffic_controller.h"
#include "world/traffic_types.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// Drives one car on its path: while the heroine is on the crossing the car slows down and stops at the next
// free stop point of its lane, and anything entering its own trigger stops it at once; when she leaves, it
// speeds up to cruising speed. The animator's bools "Run", "SpeedInc", "SpeedDec" and "Stop" mirror the state.
// One speed routine at a time: starting either change stops the other, and a stop ends it.
class CarAnimationController final : public toolkit::BaseAnimationController, public engine::ITriggerListener {
 public:
  static constexpr float kCruiseSpeed = 10.f;
  // Path units per second of speed change.
  static constexpr float kAcceleration = 10.f;

  engine::Ref<TrafficController> _trafficController;
  engine::Ref<engine::SplineFollower> _splineController;
  engine::Ref<StopManager> _stopManager;
  bool _characterOnRoad = false;

  void ChangeState(CarActionEnum currentAction);
  void ChangeCharacterState(bool onRoad);
  // The path follower passed a control point.
  void StopObject(engine::Node& point);
  void StopImmediately();
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider&) override {}

  float Speed() const;
  // An animation flag as last set ("Run", "SpeedInc", "SpeedDec", "Stop").
  bool Flag(std::string_view flag) const { return Handler && (*static_cast<const toolkit::AnimatorStateHandler*>(Handler.get()))[flag]; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SetFlag(const char* flag, bool on);
  void SetSpeed(float speed);
  engine::Coroutine SpeedUp();
  engine::Coroutine SlowDown();

  engine::RoutineHandle speedRoutine_;
  bool subscribed_ = false;
};

}  // namespace world
