#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class Material;
class Object;
class Random;
class Transform;

// Shortest turns the shortest way to the end rotation; Beyond360 turns each Euler angle from the start's
// angles (each in [0, 360)) to the given ones as they are, so (0, 0, 1360) spins almost four times.
enum class RotateMode : std::uint8_t { Shortest, Beyond360 };

// The engine's tweens (Engine::GetTweens). Every tween animates from the value it finds when its delay has
// passed to the end value given here, over `duration` seconds of game time, eased out-quad unless set
// otherwise, and advances in the frame's animation phase by the frame's scaled delta. A tween made during a
// frame advances from that frame's animation phase on (one made in a tween callback, from the next frame).
// A tween whose target is destroyed is killed without callbacks. Main thread only.
class TweenManager {
 public:
  explicit TweenManager(Random& random);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Any value reached through a getter and a setter (an alpha, a scroll position, a camera distance).
  // No target: give one with SetTarget when the value belongs to an engine object.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  Tween To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter, const glm::vec2& end,
           float duration);
  Tween To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, const glm::vec3& end,
           float duration);
  // Each channel on its own (a camera's background, an alpha of a colour).
  Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
           float duration);

  // Transform tweens target the transform, so they die with its node.
  Tween Move(Transform& transform, const glm::vec3& position, float duration);
  Tween LocalMove(Transform& transform, const glm::vec3& position, float duration);
  // Only the height; the other coordinates stay free for other tweens.
  Tween MoveY(Transform& transform, float y, float duration);
  Tween LocalMoveY(Transform& transform, float y, float duration);
  // To world Euler angles in degrees.
  Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
               RotateMode mode = RotateMode::Shortest);
  // The local scale.
  Tween Scale(Transform& transform, const glm::vec3& scale, float duration);
  Tween Scale(Transform& transform, float scale, float duration);
  // Shakes the local scale around its start value (see ShakePattern) and ends on it; linear unless eased.
  // The swings are drawn from the engine's random source when the tween is made.
  Tween ShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato = 10,
                   float randomness = 90.f, bool fadeOut = true);
  // Along a Catmull-Rom curve from the world position at the start through `waypoints` (world positions)
  // at constant speed, in full 3D (the rotation is left alone). No waypoints: an error line and no tween.
  Tween Path(Transform& transform, std::vector<glm::vec3> waypoints, float duration, int resolution = 10);

  // Material tweens target the material.
  Tween MaterialFloat(Material& material, std::string property, float end, float duration);
  Tween MaterialColor(Material& material, std::string property, const Color& end, float duration);

  // An empty sequence (linear unless eased); see Sequence.
  Sequence NewSequence();

  // Kills (or completes) every running top-level tween whose target is `target`; returns how many.
  // Completion callbacks run synchronously and may start, kill or complete other tweens; tweens they
  // start for the same target are left running.
  int KillTweensOf(const Object& target, bool complete = false);
  int CompleteTweensOf(const Object& target) { return KillTweensOf(target, true); }
  // Running top-level tweens and sequences.
  std::size_t ActiveCount() const;

  // The frame loop's animation phase.
  void Update(float deltaTime);

 private:
  Tween Add(std::shared_ptr<detail::TweenCore> core);

  Random& random_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

}  // namespace engine
