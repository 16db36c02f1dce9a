#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace collecting {

// The flight of a new card to the encyclopedia button: it grows, rests, then spins, shrinks and follows the
// path of waypoints at once; the end of the path raises CardAnimationComplete.
class CardAnimation : public engine::Behaviour {
 public:
  // The flight path; its last point is at the encyclopedia button.
  std::vector<engine::Ref<engine::Transform>> path;
  float _increaseTime = 1.f;
  float _movingTime = 1.f;
  float _rotationTime = 1.f;
  float _decreaseTime = 1.f;
  float _delayTime = 0.5f;

  engine::Event<> CardAnimationComplete;

  void ResetTransform();
  // Starts the whole animation. A flight still running is first stopped without completing, so every
  // start ends in exactly one CardAnimationComplete.
  void GoToPedia();
  // Brings the grow-and-rest sequence and every flight tween to their ends at once (counting the flight
  // tweens anew at each step: completing the sequence starts them), then forgets them.
  void ResetAnimation();
  void MoveToWaypoint();
  void Rotate();
  void DecreaseElement();

  // Running sequence and flight tweens (for the tests of a disabled card).
  bool IsAnimating() const;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnDestroy() override;

 private:
  void StartFlight();
  void KillAnimation();

  engine::Sequence _sequence;
  std::vector<engine::Tween> _tweeners;
};

}  // namespace collecting
