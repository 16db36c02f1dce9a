/*
 * Animates engine values over time. Plain values go through To, which pairs a getter and a setter
 * in a ValueTween, while rotations, scale shakes and paths have cores of their own. A new core is
 * stored in tweens_ and shared with the handle given to the caller. Update drives that list: a
 * core takes its start value in Begin and writes the eased value in Render. Entries leave the list
 * only in the sweep that ends Update, so the other methods must expect finished and nested ones in
 * it.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/log.h"
#include "engine/material.h"
#include "engine/transform.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/shake_pattern.h"
#include "engine/vector_math.h"

namespace engine {
namespace {

// Exactly the end values at 0 and 1, whatever the rounding of a + (b - a) * t.
template <class T>
T Lerp(const T& a, const T& b, float t) {
  if (t <= 0.f) return a;
  if (t >= 1.f) return b;
  // From 2 to 10 at t = 0.25 this gives 2 + 8 * 0.25 = 4. An eased value outside 0 to 1 never gets
  // here, so 1.1 gives b.
  return a + (b - a) * t;
}

// Being no template, this overload wins over the one above for Color, and it needs no arithmetic
// operators on that type.
Color Lerp(const Color& a, const Color& b, float t) {
  if (t <= 0.f) return a;
  if (t >= 1.f) return b;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <class T>
class ValueTween final : public detail::TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Getter getter, Setter setter, const T& end, float duration)
      : TweenCore(duration, kDefaultEase), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 protected:
  // The start is read here and not in the constructor, so changes made to the value between
  // creation and Begin are respected.
  void Begin() override { start_ = getter_(); }
  void Render(int, float eased) override { setter_(Lerp(start_, end_, eased)); }
  // Destroys whatever the closures captured, even if a handle keeps the core itself alive. Begin
  // and Render must not run afterwards, since calling an empty std::function throws.
  void OnRelease() override {
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
};

template <class T, class Getter, class Setter>
std::shared_ptr<detail::TweenCore> MakeValueTween(Getter getter, Setter setter, const T& end, float duration) {
  // Checked before the core exists; the null result passes through Add and reaches the caller as
  // an empty Tween.
  if (!getter || !setter) {
    Log::Error("[Tween] A value tween needs a getter and a setter");
    return nullptr;
  }
  return std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
}

// Keeps the start and the end both as quaternions and as Euler angles, because the two modes
// interpolate different forms.
class RotateTween final : public detail::TweenCore {
 public:
  RotateTween(Transform& transform, const glm::vec3& end, float duration, RotateMode mode)
      : TweenCore(duration, kDefaultEase),
        transform_(transform),
        endEuler_(end),
        endRotation_(Euler(end)),
        mode_(mode) {}

 protected:
  void Begin() override {
    startRotation_ = transform_.GetRotation();
    startEuler_ = EulerAngles(startRotation_);
  }
  void Render(int, float eased) override {
    // Both modes finish on the stored quaternion, so the last write is the same for either. An end
    // angle of 1360 comes to rest at 1360 - 3 * 360 = 280 degrees.
    if (eased >= 1.f) {
      transform_.SetRotation(endRotation_);
    } else if (mode_ == RotateMode::Shortest) {
      // Slerp takes the shorter arc: about a single axis, 350 to 10 degrees turns 20 degrees
      // forward, not 340 back.
      transform_.SetRotation(glm::slerp(startRotation_, endRotation_, eased));
    } else {
      // Interpolating the raw angles keeps the full turns that a quaternion would lose. From 0 to
      // 1360, an eased value of 0.5 gives 680 degrees, which is one turn and 320 degrees.
      transform_.SetEulerAngles(Lerp(startEuler_, endEuler_, eased));
    }
  }

 private:
  Transform& transform_;
  glm::vec3 endEuler_;
  glm::quat endRotation_;
  RotateMode mode_;
  glm::quat startRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 startEuler_{0.f};
};

class ShakeScaleTween final : public detail::TweenCore {
 public:
  ShakeScaleTween(Transform& transform, ShakePattern pattern, float duration)
      : TweenCore(duration, Ease::Linear), transform_(transform), pattern_(std::move(pattern)) {}

 protected:
  void Begin() override { start_ = transform_.GetLocalScale(); }
  // The offset is added to the saved start and not to the current scale, so offsets don't pile up
  // from frame to frame. Other writes to the scale are overwritten meanwhile.
  void Render(int, float eased) override { transform_.SetLocalScale(start_ + pattern_.At(eased)); }

 private:
  Transform& transform_;
  ShakePattern pattern_;
  glm::vec3 start_{1.f};
};

class PathTween final : public detail::TweenCore {
 public:
  PathTween(Transform& transform, std::vector<glm::vec3> waypoints, float duration, int resolution)
      : TweenCore(duration, kDefaultEase),
        transform_(transform),
        waypoints_(std::move(waypoints)),
        resolution_(resolution) {}

 protected:
  // The curve can only be built now, because its first point is the position held at the start.
  // One waypoint therefore still gives a curve of two points.
  void Begin() override {
    std::vector<glm::vec3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(transform_.GetPosition());
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_ = CatmullRomPath(std::move(points), resolution_);
  }
  void Render(int, float eased) override { transform_.SetPosition(path_.Evaluate(eased)); }

 private:
  Transform& transform_;
  std::vector<glm::vec3> waypoints_;
  int resolution_;
  CatmullRomPath path_;
};

}  // namespace

// Only a reference is kept, so the random source must outlive each use of it by ShakeScale.
TweenManager::TweenManager(Random& random) : random_(random) {}

// Handles may outlive the manager, so each core is stopped first and then made to let go of its
// closures.
TweenManager::~TweenManager() {
  for (auto& tween : tweens_) {
    tween->Kill();
    tween->ReleaseCallbacks();
  }
}

// The list and the handle share ownership of the core. A null core is not stored, which lets the
// factories pass on a failed creation unchecked.
Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
  if (!core) return {};
  tweens_.push_back(core);
  return Tween(std::move(core));
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return Add(MakeValueTween<float>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                       const glm::vec2& end, float duration) {
  return Add(MakeValueTween<glm::vec2>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                       const glm::vec3& end, float duration) {
  return Add(MakeValueTween<glm::vec3>(std::move(getter), std::move(setter), end, duration));
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                       float duration) {
  return Add(MakeValueTween<Color>(std::move(getter), std::move(setter), end, duration));
}

// The transform and material tweens capture a plain reference: they target that object, and a tween
// never renders once its target is gone.
Tween TweenManager::Move(Transform& transform, const glm::vec3& position, float duration) {
  Transform* t = &transform;
  return To([t] { return t->GetPosition(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, position, duration)
      .SetTarget(transform);
}

Tween TweenManager::LocalMove(Transform& transform, const glm::vec3& position, float duration) {
  Transform* t = &transform;
  return To([t] { return t->GetLocalPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); }, position,
            duration)
      .SetTarget(transform);
}

namespace {

// Only the height of a position read and written by `get` and `set`.
template <class Get, class Set>
Tween HeightTween(TweenManager& tweens, Transform& transform, float y, float duration, Get get, Set set) {
  // `get` and `set` must use the same space, both world or both local, or the other two
  // coordinates would be changed too.
  Transform* t = &transform;
  return tweens
      .To([t, get] { return get(*t).y; },
          [t, get, set](float v) {
            // The position is read afresh on each write, so x and z moved by another tween
            // survive: (3, 5, 7) with v = 6 becomes (3, 6, 7).
            glm::vec3 p = get(*t);
            p.y = v;
            set(*t, p);
          },
          y, duration)
      .SetTarget(transform);
}

}  // namespace

Tween TweenManager::MoveY(Transform& transform, float y, float duration) {
  return HeightTween(
      *this, transform, y, duration, [](const Transform& t) { return t.GetPosition(); },
      [](Transform& t, const glm::vec3& p) { t.SetPosition(p); });
}

Tween TweenManager::LocalMoveY(Transform& transform, float y, float duration) {
  return HeightTween(
      *this, transform, y, duration, [](const Transform& t) { return t.GetLocalPosition(); },
      [](Transform& t, const glm::vec3& p) { t.SetLocalPosition(p); });
}

Tween TweenManager::Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
  return Add(std::make_shared<RotateTween>(transform, eulerDegrees, duration, mode)).SetTarget(transform);
}

Tween TweenManager::Scale(Transform& transform, const glm::vec3& scale, float duration) {
  Transform* t = &transform;
  return To([t] { return t->GetLocalScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, scale, duration)
      .SetTarget(transform);
}

Tween TweenManager::Scale(Transform& transform, float scale, float duration) {
  return Scale(transform, glm::vec3(scale), duration);
}

Tween TweenManager::ShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                               float randomness, bool fadeOut) {
  // The pattern and the tween get the same duration, and the finished pattern is moved into the
  // core, which draws no more random numbers itself.
  ShakePattern pattern(random_, duration, strength, vibrato, randomness, fadeOut);
  return Add(std::make_shared<ShakeScaleTween>(transform, std::move(pattern), duration)).SetTarget(transform);
}

Tween TweenManager::Path(Transform& transform, std::vector<glm::vec3> waypoints, float duration, int resolution) {
  // Returning here keeps Begin from building a curve out of the start position alone.
  if (waypoints.empty()) {
    Log::Error("[Tween] A path tween needs at least one waypoint");
    return {};
  }
  return Add(std::make_shared<PathTween>(transform, std::move(waypoints), duration, resolution)).SetTarget(transform);
}

Tween TweenManager::MaterialFloat(Material& material, std::string property, float end, float duration) {
  Material* m = &material;
  // Both closures share one immutable copy of the name, so it outlives this call and copying a
  // closure copies no string.
  auto name = std::make_shared<const std::string>(std::move(property));
  return To([m, name] { return m->GetFloat(*name); }, [m, name](float v) { m->SetFloat(*name, v); }, end, duration)
      .SetTarget(material);
}

Tween TweenManager::MaterialColor(Material& material, std::string property, const Color& end, float duration) {
  Material* m = &material;
  auto name = std::make_shared<const std::string>(std::move(property));
  return To([m, name] { return m->GetColor(*name); }, [m, name](const Color& c) { m->SetColor(*name, c); }, end,
            duration)
      .SetTarget(material);
}

// Does not use Add, which would return a Tween and not a Sequence. The core joins the list at
// once, before the caller has put anything in it.
Sequence TweenManager::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  tweens_.push_back(core);
  return Sequence(std::move(core));
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
  int count = 0;
  // By index and up to the present end: completion callbacks may add tweens, which are left alone.
  const std::size_t end = tweens_.size();
  for (std::size_t i = 0; i < end; ++i) {
    // The copied pointer keeps the tween alive and reachable while a callback's push_back may
    // reallocate the list.
    const std::shared_ptr<detail::TweenCore> tween = tweens_[i];
    // Tested at each entry's turn: a tween that an earlier completion callback has already killed
    // is neither touched nor counted.
    if (!tween->IsActive() || tween->IsNested() || !tween->HasTarget(target)) continue;
    ++count;
    if (complete) {
      tween->Complete();
    } else {
      tween->Kill();
    }
  }
  return count;
}

// A tween whose target is gone may still be marked active until an Update deals with it, so it is
// left out explicitly.
std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return t->IsActive() && !t->IsNested() && !t->TargetLost();
  }));
}

void TweenManager::Update(float deltaTime) {
  // Fixed before the loop so that tweens added by callbacks wait for the next call. With three
  // entries, a fourth added by the first is kept but not advanced.
  const std::size_t end = tweens_.size();
  for (std::size_t i = 0; i < end; ++i) {
    // The list may grow (and move) during the call; the tween itself stays where it is.
    detail::TweenCore* tween = tweens_[i].get();
    // A nested tween is left to its sequence; advancing it here as well would give it a second
    // clock.
    if (tween->IsActive() && !tween->IsNested()) tween->Advance(deltaTime);
  }
  // Erasing waits until the loop is over, because it would shift the indexes and could free a core
  // that is still running.
  std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& t) {
    // A nested core leaves the list with its callbacks intact, as it may still have to play inside
    // its sequence.
    if (t->IsNested()) return true;
    if (t->IsActive()) return false;
    // Without this, a handle kept after the end would hold on to everything the callbacks
    // captured.
    t->ReleaseCallbacks();
    return true;
  });
}

}  // namespace engine
