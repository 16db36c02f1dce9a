/*
 * Binds a point's settings, remembers which heroine holds it and passes her arrival and departure
 * on to the actions found on the same node. The holder has to be set through Character before
 * Enter and may be cleared only after Leave, because both hand the holder to the actions and only
 * log an error without one.
 */
#include "attic/heroines/point_of_interest.h"

#include <algorithm>

#include "attic/heroines/character_attic_agent.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"

namespace attic {

void PointOfInterest::DeclareFields(engine::FieldSink& f) {
  f("Type", Type);
  f("IgnoreList", IgnoreList);
  f("_leavePercentage", _leavePercentage);
  f("_timerMin", _timerMin);
  f("_timerMax", _timerMax);
  f("_exitPoint", _exitPoint);
  f("_poiClaster", _poiClaster);
  engine::Behaviour::DeclareFields(f);
}

void PointOfInterest::OnCreate() {
  // Gathered once at creation, so an action component added to the node later is not called.
  _actions = GetNode().GetComponents<IPoiAction>();
}

CharacterAtticAgent* PointOfInterest::Character() const { return _character.Get(); }

void PointOfInterest::Character(CharacterAtticAgent* agent) {
  _character = agent ? engine::Ref<CharacterAtticAgent>::FromThis(agent) : engine::Ref<CharacterAtticAgent>();
}

bool PointOfInterest::Ignores(world::CharacterType heroine) const {
  return std::find(IgnoreList.begin(), IgnoreList.end(), heroine) != IgnoreList.end();
}

void PointOfInterest::Enter() {
  CharacterAtticAgent* agent = _character.Get();
  if (!agent) {
    engine::Log::Error("Poi has no character attached on enter!");
    return;
  }
  for (IPoiAction* action : _actions) action->OnEnter(*agent);
}

void PointOfInterest::Leave() {
  CharacterAtticAgent* agent = _character.Get();
  if (!agent) {
    engine::Log::Error("Poi has no character attached on leave!");
    return;
  }
  for (IPoiAction* action : _actions) action->OnLeave(*agent);
}

}  // namespace attic
