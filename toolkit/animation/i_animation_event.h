#pragma once

#include <string>

namespace toolkit {

// An action tied to one animator state: the animation event controller calls Enter when the state is
// entered, Play when its normalized time passes TimeToPlay, Stop when it passes TimeToStop (never when
// that is negative) and Leave when the state is left.
class IAnimationEvent {
 public:
  virtual ~IAnimationEvent() = default;

  // The state's full path, "Layer.State".
  virtual const std::string& AnimationName() const = 0;
  virtual void SetAnimationName(std::string name) = 0;
  virtual float TimeToPlay() const = 0;
  virtual void SetTimeToPlay(float time) = 0;
  virtual float TimeToStop() const = 0;
  virtual void SetTimeToStop(float time) = 0;
  virtual void Enter() = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void Leave() = 0;
};

// The three properties both kinds of event keep, with their defaults: no state, play at 1, never stop.
class AnimationEventBase : public IAnimationEvent {
 public:
  const std::string& AnimationName() const override { return _animationName; }
  void SetAnimationName(std::string name) override { _animationName = std::move(name); }
  float TimeToPlay() const override { return _timeToPlay; }
  void SetTimeToPlay(float time) override { _timeToPlay = time; }
  float TimeToStop() const override { return _timeToStop; }
  void SetTimeToStop(float time) override { _timeToStop = time; }

 private:
  float _timeToPlay = 1.f;
  float _timeToStop = -1.f;
  std::string _animationName;
};

}  // namespace toolkit
