/*
 * Drives the crossing's lamps from its trigger. An entry or exit first raises TrafficAction, then
 * starts WaitYellow, which shows yellow and after _yellowWaitTime switches to red or green.
 * SwitchMainTrafficLight sets the pedestrian lamps along with red and green, so it does not give
 * cars and pedestrians green together.
 */
#include "world/traffic_controller.h"

#include <string>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"

namespace world {
namespace {

void SetLamp(const engine::Ref<engine::Node>& lamp, bool on) {
  if (engine::Node* node = lamp.Get()) node->SetActive(on);
}

}  // namespace

void TrafficController::DeclareFields(engine::FieldSink& f) {
  f("_trafficLight_P_Red", _trafficLight_P_Red);
  f("_trafficLight_P_Green", _trafficLight_P_Green);
  f("_trafficLight_Red", _trafficLight_Red);
  f("_trafficLight_Yellow", _trafficLight_Yellow);
  f("_trafficLight_Green", _trafficLight_Green);
  f("_yellowWaitTime", _yellowWaitTime);
  engine::Behaviour::DeclareFields(f);
}

void TrafficController::OnStart() {
  std::string missing;
  const std::pair<const char*, const engine::Ref<engine::Node>*> lamps[] = {
      {"_trafficLight_P_Red", &_trafficLight_P_Red}, {"_trafficLight_P_Green", &_trafficLight_P_Green},
      {"_trafficLight_Red", &_trafficLight_Red},     {"_trafficLight_Yellow", &_trafficLight_Yellow},
      {"_trafficLight_Green", &_trafficLight_Green}};
  // Gathers the names of unset lamps into one warning, separated by commas, such as
  // "_trafficLight_Red, _trafficLight_Green"; SetLamp skips them later.
  for (const auto& [name, lamp] : lamps)
    if (!lamp->Get()) missing += std::string(missing.empty() ? "" : ", ") + name;
  if (!missing.empty())
    engine::Log::Warning("[TrafficController] '" + GetNode().GetName() + "' has no lamp " + missing +
                         "; the others still switch");
  SwitchSmallTrafficLight(false);
  SwitchMainTrafficLight(TrafficColor::Green);
}

// Here onRoad means that pedestrians may walk: true lights their green lamp and puts out their red
// one.
void TrafficController::SwitchSmallTrafficLight(bool onRoad) {
  SetLamp(_trafficLight_P_Red, !onRoad);
  SetLamp(_trafficLight_P_Green, onRoad);
}

void TrafficController::SwitchMainTrafficLight(TrafficColor color) {
  switch (color) {
    case TrafficColor::Red:
      SwitchSmallTrafficLight(true);
      SetLamp(_trafficLight_Red, true);
      SetLamp(_trafficLight_Green, false);
      SetLamp(_trafficLight_Yellow, false);
      break;
    case TrafficColor::Green:
      SwitchSmallTrafficLight(false);
      SetLamp(_trafficLight_Green, true);
      SetLamp(_trafficLight_Red, false);
      SetLamp(_trafficLight_Yellow, false);
      break;
    // The pedestrian lamps are left alone, so during yellow they keep the state they had before
    // it.
    case TrafficColor::Yellow:
      SetLamp(_trafficLight_Red, false);
      SetLamp(_trafficLight_Green, false);
      SetLamp(_trafficLight_Yellow, true);
      break;
  }
}

// An entry cancels only the previous entry's change and an exit only the previous exit's: both may run, and
// the later one sets the final colour.
void TrafficController::OnTriggerEnter(engine::Collider&) {
  _stopCarTraffic.Stop();
  // Raised before the yellow phase, so listeners hear of the entry at once and not when the light
  // turns red.
  TrafficAction.Raise(true);
  _stopCarTraffic = StartRoutine(WaitYellow(true));
}

void TrafficController::OnTriggerExit(engine::Collider&) {
  _startCarTraffic.Stop();
  TrafficAction.Raise(false);
  _startCarTraffic = StartRoutine(WaitYellow(false));
}

engine::Coroutine TrafficController::WaitYellow(bool onRoad) {
  SwitchMainTrafficLight(TrafficColor::Yellow);
  float timer = 0.f;
  // The frame's time is added before the first wait: with a wait of 1 and frames of 0.25, the
  // fourth pass reaches 1 and switches, after three yields. A wait of 0 switches in the first
  // pass.
  while (timer <= _yellowWaitTime) {
    timer += GetEngine().GetTime().deltaTime;
    if (timer >= _yellowWaitTime) {
      SwitchMainTrafficLight(onRoad ? TrafficColor::Red : TrafficColor::Green);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace world
