#pragma once

#include "engine/behaviour.h"
#include "engine/colliders.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_runner.h"
#include "world/traffic_types.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// The pedestrian crossing's trigger zone and its lights: something entering turns the car light yellow, then
// red (pedestrians green); leaving turns it yellow, then green. Cars listen to TrafficAction.
class TrafficController final : public engine::Behaviour, public engine::ITriggerListener {
 public:
  engine::Event<bool> TrafficAction;

  engine::Ref<engine::Node> _trafficLight_P_Red;
  engine::Ref<engine::Node> _trafficLight_P_Green;
  engine::Ref<engine::Node> _trafficLight_Red;
  engine::Ref<engine::Node> _trafficLight_Yellow;
  engine::Ref<engine::Node> _trafficLight_Green;
  float _yellowWaitTime = 1.f;

  void SwitchSmallTrafficLight(bool onRoad);
  void SwitchMainTrafficLight(TrafficColor color);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;

 private:
  engine::Coroutine WaitYellow(bool onRoad);

  engine::RoutineHandle _stopCarTraffic;
  engine::RoutineHandle _startCarTraffic;
};

}  // namespace world
