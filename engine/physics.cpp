#include "engine/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/colliders.h"
#include "engine/engine_module.h"
#include "engine/node.h"
#include "engine/render/layers.h"
#include "engine/transform.h"

namespace engine {
namespace {

void DeliverTrigger(Collider& self, Collider& other, bool enter);

// The colliders that answer casts and take part in triggers: enabled on an active node, in the order they
// became so; the layer matrix; the trigger pairs overlapping after the last fixed step.
struct PhysicsModule {
  static constexpr const char* kName = "Physics";
  static constexpr std::array<FramePhase, 1> kPhases{FramePhase::FixedUpdate};

  explicit PhysicsModule(Engine&) { meets.fill(~0u); }
  void Step(FramePhase) { UpdateTriggers(); }

  bool Meet(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (meets[static_cast<std::size_t>(a)] >> b) & 1u;
  }

  using Pair = std::pair<Collider*, Collider*>;
  // One pair whichever way round; delivery keeps the order in which it was found.
  static bool Same(const Pair& p, const Pair& q) {
    return p == q || (p.first == q.second && p.second == q.first);
  }
  bool Overlapping(const Pair& pair) const {
    return std::any_of(overlapping.begin(), overlapping.end(), [&](const Pair& p) { return Same(p, pair); });
  }

  void UpdateTriggers() {
    colliders.Compact();
    std::vector<Collider*> live;
    colliders.ForEach([&](Collider& c) {
      if (c.IsActiveAndEnabled()) live.push_back(&c);
    });
    std::vector<Pair> now;
    for (std::size_t i = 0; i < live.size(); ++i) {
      for (std::size_t j = i + 1; j < live.size(); ++j) {
        Collider* x = live[i];
        Collider* y = live[j];
        if (!x->isTrigger && !y->isTrigger) continue;
        if (&x->GetNode() == &y->GetNode()) continue;
        if (!Meet(x->GetNode().GetLayer(), y->GetNode().GetLayer())) continue;
        if (Overlaps(x->GetWorldShape(), y->GetWorldShape())) now.emplace_back(x, y);
      }
    }
    // Exits first, then entries, each in the order found; handlers may disable colliders, which ends their
    // pairs at once (Leave), so every pair is checked again before it is delivered.
    const auto previous = overlapping;
    for (const Pair& pair : previous) {
      const bool still = std::any_of(now.begin(), now.end(), [&](const Pair& p) { return Same(p, pair); });
      if (!still && Forget(pair)) Deliver(pair, false);
    }
    for (const Pair& pair : now) {
      if (Overlapping(pair)) continue;
      if (!pair.first->IsActiveAndEnabled() || !pair.second->IsActiveAndEnabled()) continue;
      overlapping.push_back(pair);
      Deliver(pair, true);
    }
  }

  bool Forget(const Pair& pair) {
    const auto it = std::find_if(overlapping.begin(), overlapping.end(), [&](const Pair& p) { return Same(p, pair); });
    if (it == overlapping.end()) return false;
    overlapping.erase(it);
    return true;
  }

  static void Deliver(const Pair& pair, bool enter) {
    DeliverTrigger(*pair.first, *pair.second, enter);
    DeliverTrigger(*pair.second, *pair.first, enter);
  }

  // A collider leaving: its pairs end with an exit on both sides.
  void Leave(Collider& collider) {
    std::vector<Pair> ended;
    for (const Pair& pair : overlapping)
      if (pair.first == &collider || pair.second == &collider) ended.push_back(pair);
    for (const Pair& pair : ended)
      if (Forget(pair)) Deliver(pair, false);
  }

  ModuleMembers<Collider> colliders;
  std::array<std::uint32_t, 32> meets{};
  std::vector<Pair> overlapping;
};

void DeliverTrigger(Collider& self, Collider& other, bool enter) {
  // The other side may be going away (its own exit): only this side's behaviours must be alive.
  if (!self.IsAlive() || !self.IsAttached()) return;
  for (Behaviour* behaviour : self.GetNode().GetComponents<Behaviour>()) {
    if (!behaviour->IsAlive() || !behaviour->IsActiveAndEnabled()) continue;
    auto* listener = dynamic_cast<ITriggerListener*>(behaviour);
    if (!listener) continue;
    if (enter)
      listener->OnTriggerEnter(other);
    else
      listener->OnTriggerExit(other);
  }
}

float LargestAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// The entry of a ray into a sphere, as a distance along the (unit) direction; negative when it starts inside.
std::optional<float> EnterSphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& centre,
                                 float radius) {
  const glm::vec3 offset = origin - centre;
  const float b = glm::dot(offset, direction);
  const float c = glm::dot(offset, offset) - radius * radius;
  const float discriminant = b * b - c;
  if (discriminant < 0.f) return std::nullopt;
  return -b - std::sqrt(discriminant);
}

}  // namespace

bool Physics::queriesHitTriggers = true;

void Collider::OnEnable() { ModuleOf<PhysicsModule>(GetEngine()).colliders.Add(*this); }

void Collider::OnDisable() {
  if (auto* module = GetEngine().FindModule<PhysicsModule>()) {
    module->colliders.Remove(*this);
    module->Leave(*this);
  }
}

void Physics::SetLayerCollision(int layerA, int layerB, bool meet) {
  Engine* engine = Engine::TryCurrent();
  if (!engine || layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
  auto& meets = ModuleOf<PhysicsModule>(*engine).meets;
  const auto set = [&](int a, int b) {
    if (meet)
      meets[static_cast<std::size_t>(a)] |= 1u << b;
    else
      meets[static_cast<std::size_t>(a)] &= ~(1u << b);
  };
  set(layerA, layerB);
  set(layerB, layerA);
}

bool Physics::GetLayerCollision(int layerA, int layerB) {
  Engine* engine = Engine::TryCurrent();
  auto* module = engine ? engine->FindModule<PhysicsModule>() : nullptr;
  return !module || module->Meet(layerA, layerB);
}

WorldShape BoxCollider::GetWorldShape() const {
  const Transform& transform = GetTransform();
  WorldBox box;
  box.centre = transform.TransformPoint(center);
  const glm::vec3 scale = glm::abs(transform.GetLossyScale());
  for (int k = 0; k < 3; ++k) {
    glm::vec3 unit(0.f);
    unit[k] = 1.f;
    box.axes[static_cast<std::size_t>(k)] = Normalized(transform.TransformDirection(unit));
    box.half[k] = std::fabs(size[k]) * scale[k] * 0.5f;
  }
  return box;
}

WorldShape SphereCollider::GetWorldShape() const {
  const Transform& transform = GetTransform();
  return WorldSphere{transform.TransformPoint(center), radius * LargestAbs(transform.GetLossyScale())};
}

WorldShape CapsuleCollider::GetWorldShape() const {
  const Transform& transform = GetTransform();
  const int axis = std::clamp(direction, 0, 2);
  const glm::vec3 scale = glm::abs(transform.GetLossyScale());
  const float scaledRadius = radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float halfSegment = std::max(0.f, height * scale[axis] * 0.5f - scaledRadius);
  glm::vec3 localAxis(0.f);
  localAxis[axis] = 1.f;
  const glm::vec3 centre = transform.TransformPoint(center);
  const glm::vec3 along = Normalized(transform.TransformDirection(localAxis));
  return WorldCapsule{centre - along * halfSegment, centre + along * halfSegment, scaledRadius};
}

std::optional<Collider::Hit> BoxCollider::IntersectRay(const Ray& ray, float maxDistance) const {
  if (!IsAlive() || !IsAttached()) return std::nullopt;
  const Transform& transform = GetTransform();
  // In the box's own space the ray keeps its parameter: a point at distance t maps to local origin + t x
  // local direction, so the slab distances are world distances.
  const glm::mat4& toLocal = transform.GetWorldToLocalMatrix();
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.f)) - center;
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.f));
  const glm::vec3 half = glm::abs(size) * 0.5f;
  float enter = -Physics::kInfinity;
  float exit = Physics::kInfinity;
  int enterAxis = -1;
  float enterSign = 0.f;
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] == 0.f) {
      if (origin[axis] < -half[axis] || origin[axis] > half[axis]) return std::nullopt;
      continue;
    }
    float near = (-half[axis] - origin[axis]) / direction[axis];
    float far = (half[axis] - origin[axis]) / direction[axis];
    float sign = -1.f;
    if (near > far) {
      std::swap(near, far);
      sign = 1.f;
    }
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, far);
    if (enter > exit) return std::nullopt;
  }
  if (enterAxis < 0 || enter < 0.f || enter > maxDistance) return std::nullopt;
  glm::vec3 localNormal(0.f);
  localNormal[enterAxis] = enterSign;
  // Normals go to the world by the inverse transpose of the local-to-world matrix.
  const glm::vec3 normal = Normalized(glm::vec3(glm::transpose(toLocal) * glm::vec4(localNormal, 0.f)));
  return Hit{enter, ray.GetPoint(enter), normal};
}

std::optional<Collider::Hit> SphereCollider::IntersectRay(const Ray& ray, float maxDistance) const {
  if (!IsAlive() || !IsAttached()) return std::nullopt;
  const Transform& transform = GetTransform();
  const glm::vec3 centre = transform.TransformPoint(center);
  const auto enter = EnterSphere(ray.origin, ray.direction, centre, radius * LargestAbs(transform.GetLossyScale()));
  if (!enter || *enter < 0.f || *enter > maxDistance) return std::nullopt;
  const glm::vec3 point = ray.GetPoint(*enter);
  return Hit{*enter, point, Normalized(point - centre)};
}

std::optional<Collider::Hit> CapsuleCollider::IntersectRay(const Ray& ray, float maxDistance) const {
  if (!IsAlive() || !IsAttached()) return std::nullopt;
  const WorldCapsule shape = std::get<WorldCapsule>(GetWorldShape());
  const glm::vec3 a = shape.a;
  const glm::vec3 b = shape.b;
  const float scaledRadius = shape.radius;
  const float halfSegment = glm::length(b - a) * 0.5f;
  // The axis of a sphere-like capsule (no segment) is never read beyond the end caps.
  const glm::vec3 along = halfSegment > 0.f ? (b - a) / (2.f * halfSegment) : glm::vec3(0.f, 1.f, 0.f);

  // The side: the infinite cylinder about the segment, kept where the entry lies between the ends.
  std::optional<float> best;
  glm::vec3 bestNormal(0.f);
  const glm::vec3 offset = ray.origin - a;
  const float dAlong = glm::dot(ray.direction, along);
  const float oAlong = glm::dot(offset, along);
  const glm::vec3 dPerp = ray.direction - along * dAlong;
  const glm::vec3 oPerp = offset - along * oAlong;
  const float qa = glm::dot(dPerp, dPerp);
  const float qb = glm::dot(oPerp, dPerp);
  const float qc = glm::dot(oPerp, oPerp) - scaledRadius * scaledRadius;
  if (qc < 0.f) {
    // The origin is within the cylinder's radius: inside the capsule unless beyond an end cap.
    const float s = oAlong;
    if (s >= 0.f && s <= 2.f * halfSegment) return std::nullopt;
  }
  if (qa > 0.f) {
    const float discriminant = qb * qb - qa * qc;
    if (discriminant >= 0.f) {
      const float t = (-qb - std::sqrt(discriminant)) / qa;
      const float s = oAlong + t * dAlong;
      if (t >= 0.f && s >= 0.f && s <= 2.f * halfSegment) {
        best = t;
        const glm::vec3 point = ray.GetPoint(t);
        bestNormal = Normalized(point - (a + along * s));
      }
    }
  }
  // The caps: the spheres at the two ends.
  for (const glm::vec3& end : {a, b}) {
    const auto t = EnterSphere(ray.origin, ray.direction, end, scaledRadius);
    if (!t) continue;
    if (*t < 0.f) {
      // Starting inside an end sphere is starting inside the capsule.
      const glm::vec3 fromEnd = ray.origin - end;
      if (glm::dot(fromEnd, fromEnd) <= scaledRadius * scaledRadius) return std::nullopt;
      continue;
    }
    if (!best || *t < *best) {
      best = *t;
      bestNormal = Normalized(ray.GetPoint(*t) - end);
    }
  }
  if (!best || *best > maxDistance) return std::nullopt;
  return Hit{*best, ray.GetPoint(*best), bestNormal};
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
  Engine* engine = Engine::TryCurrent();
  return engine && Raycast(*engine, ray, maxDistance, layerMask, hit);
}

bool Physics::Raycast(Engine& engine, const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
  auto* module = engine.FindModule<PhysicsModule>();
  if (!module || !(maxDistance >= 0.f)) return false;
  bool found = false;
  RaycastHit nearest;
  module->colliders.ForEach([&](Collider& collider) {
    if (!collider.IsActiveAndEnabled() || (collider.isTrigger && !queriesHitTriggers)) return;
    if (!LayerTable::MaskContains(layerMask, collider.GetNode().GetLayer())) return;
    const float limit = found ? std::min(maxDistance, nearest.distance) : maxDistance;
    const auto entry = collider.IntersectRay(ray, limit);
    if (!entry || (found && entry->distance >= nearest.distance)) return;
    nearest = RaycastHit{entry->point, entry->normal, entry->distance, &collider};
    found = true;
  });
  if (found) hit = nearest;
  return found;
}

}  // namespace engine
