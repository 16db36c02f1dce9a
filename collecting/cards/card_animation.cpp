/*
 * Plays a card's flight in two stages. GoToPedia grows the card and lets it rest in a sequence,
 * whose completion calls StartFlight to launch the path, spin and shrink tweens together. The
 * flight's handles gather in _tweeners, so that ResetAnimation can finish them and KillAnimation
 * can stop them.
 */
#include "collecting/cards/card_animation.h"

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/tween/tween_manager.h"

namespace collecting {

void CardAnimation::DeclareFields(engine::FieldSink& f) {
  f("path", path);
  f("_increaseTime", _increaseTime);
  f("_movingTime", _movingTime);
  f("_rotationTime", _rotationTime);
  f("_decreaseTime", _decreaseTime);
  f("_delayTime", _delayTime);
  engine::Behaviour::DeclareFields(f);
}

// The tween callbacks capture this, so none may outlive the component.
void CardAnimation::OnDestroy() { KillAnimation(); }

void CardAnimation::ResetTransform() { GetTransform().SetLocalPosition(glm::vec3(0.f)); }

void CardAnimation::GoToPedia() {
  KillAnimation();
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0.1f, 0.1f, 0.f));
  engine::TweenManager& tweens = engine::Engine::Current().GetTweens();
  _sequence = tweens.NewSequence();
  _sequence.Append(tweens.Scale(transform, 1.6f, _increaseTime)).AppendInterval(_delayTime);
  _sequence.OnComplete([this] { StartFlight(); });
}

void CardAnimation::StartFlight() {
  MoveToWaypoint();
  Rotate();
  DecreaseElement();
}

void CardAnimation::MoveToWaypoint() {
  std::vector<glm::vec3> waypoints;
  // References that no longer resolve are left out, so the path just has fewer points.
  for (const auto& point : path)
    if (const engine::Transform* transform = point.Get()) waypoints.push_back(transform->GetPosition());
  engine::TweenManager& tweens = engine::Engine::Current().GetTweens();
  engine::Tween move = tweens.Path(GetTransform(), std::move(waypoints), _movingTime, 10);
  move.SetEase(engine::Ease::Linear).OnComplete([this] { CardAnimationComplete.Raise(); });
  _tweeners.push_back(move);
}

void CardAnimation::Rotate() {
  engine::Tween spin = engine::Engine::Current().GetTweens().Rotate(GetTransform(), glm::vec3(0.f, 0.f, 1360.f),
                                                                     _rotationTime, engine::RotateMode::Beyond360);
  // 1360 degrees is three full turns and 280 more, so the card would stay tilted without this
  // return to zero.
  spin.OnComplete([this] { GetTransform().SetEulerAngles(glm::vec3(0.f)); });
  _tweeners.push_back(spin);
}

void CardAnimation::DecreaseElement() {
  _tweeners.push_back(engine::Engine::Current().GetTweens().Scale(GetTransform(), 0.f, _decreaseTime));
}

void CardAnimation::ResetAnimation() {
  if (_sequence.IsActive()) _sequence.Complete();
  for (std::size_t i = 0; i < _tweeners.size(); ++i) {
    // Completing the move raises CardAnimationComplete, and CardNewUi answers by calling
    // ResetAnimation again, which empties the list during this loop. The handle is therefore
    // copied, and the size read anew.
    engine::Tween tween = _tweeners[i];
    if (tween.IsActive()) tween.Complete();
  }
  _tweeners.clear();
}

void CardAnimation::KillAnimation() {
  _sequence.Kill();
  for (engine::Tween& tween : _tweeners) tween.Kill();
  _tweeners.clear();
}

bool CardAnimation::IsAnimating() const {
  if (_sequence.IsActive()) return true;
  for (const engine::Tween& tween : _tweeners)
    if (tween.IsActive()) return true;
  return false;
}

}  // namespace collecting
