#pragma once

#include <vector>

#include "attic/heroines/i_poi_action.h"
#include "attic/heroines/point_of_interest_type.h"
#include "domain/world/character_type.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace attic {

class CharacterAtticAgent;

// A place of the attic where one heroine at a time stays: what she does there, who never comes, how long she
// stays, how likely she leaves when the stay ends, and the points that must be free with it.
class PointOfInterest final : public engine::Behaviour {
 public:
  PointOfInterestType Type = PointOfInterestType::Idle;
  std::vector<world::CharacterType> IgnoreList;

  float LeavePercentage() const { return _leavePercentage; }
  int TimerMin() const { return _timerMin; }
  int TimerMax() const { return _timerMax; }
  engine::Transform* ExitPoint() const { return _exitPoint.Get(); }
  const std::vector<engine::Ref<PointOfInterest>>& PoiClaster() const { return _poiClaster; }
  CharacterAtticAgent* Character() const;
  void Character(CharacterAtticAgent* agent);
  bool Ignores(world::CharacterType heroine) const;

  // Runs the actions' enter (leave) for the holder; with no holder an error and nothing else.
  void Enter();
  void Leave();

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  float _leavePercentage = 0.0f;
  int _timerMin = 0;
  int _timerMax = 0;
  engine::Ref<engine::Transform> _exitPoint;
  std::vector<engine::Ref<PointOfInterest>> _poiClaster;
  std::vector<IPoiAction*> _actions;
  engine::Ref<CharacterAtticAgent> _character;
};

}  // namespace attic
