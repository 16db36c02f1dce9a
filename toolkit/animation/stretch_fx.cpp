/*
 * Stretches, turns and moves a node so that a segment fixed in its local space spans two anchors.
 * OnStart captures the segment and the rest scale, and LateUpdate feeds the anchor positions to
 * Stretch, which computes the whole pose from those captured values, so OnStart has to run first.
 */
#include "toolkit/animation/stretch_fx.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/node.h"
#include "engine/vector_math.h"

namespace toolkit {

void StretchFX::MountObject::DeclareFields(engine::FieldSink& f) {
  f("Object", Object);
  f("UserDefined", UserDefined);
}

void StretchFX::DeclareFields(engine::FieldSink& f) {
  f("PointBgn", PointBgn);
  f("PointEnd", PointEnd);
  f("StretchDir", StretchDir);
  f("AutoStretchDir", AutoStretchDir);
  f("ViewDirByCamera", ViewDirByCamera);
  f("MountObjects", MountObjects);
  engine::Behaviour::DeclareFields(f);
}

int StretchFX::MountPointsCount() const {
  return static_cast<int>(std::count_if(MountObjects.begin(), MountObjects.end(),
                                        [](const MountObject& m) { return !m.UserDefined; }));
}

StretchFX::MountObject* StretchFX::Numbered(int idx) {
  // Counts only entries that are not user-defined: with plain, user-defined, plain, index 1 gives
  // the third entry.
  int number = 0;
  for (auto& m : MountObjects) {
    if (m.UserDefined) continue;
    if (number == idx) return &m;
    ++number;
  }
  return nullptr;
}

void StretchFX::ThrowOutOfRange() const {
  // A component read from a template's data has no node, so the name is left empty there.
  const std::string name = IsAttached() ? GetNode().GetName() : std::string();
  throw std::out_of_range("Index of mount points for '" + name + "' is out of range");
}

void StretchFX::SetMountPoint(int idx, engine::Transform* obj) {
  if (idx < 0) return;
  MountObject* m = Numbered(idx);
  if (!m) ThrowOutOfRange();
  m->Object = engine::Ref<engine::Transform>::FromThis(obj);
}

engine::Transform* StretchFX::GetMountPoint(int idx) const {
  // The cast only shares the lookup; nothing is modified. A negative index matches no entry and so
  // throws here.
  MountObject* m = const_cast<StretchFX*>(this)->Numbered(idx);
  if (!m) ThrowOutOfRange();
  return m->Object.Get();
}

void StretchFX::OnStart() {
  _origScale = GetTransform().GetLocalScale();
  // Captured once, so later changes to the points or StretchDir have no effect on the pose.
  _bgn = PointBgn * _origScale;
  _end = PointEnd * _origScale;
  _segmentDir = engine::Normalized(_end - _bgn);
  _segmentLen = glm::length(_end - _bgn);
  _stretchDir = AutoStretchDir ? _segmentDir : engine::Normalized(StretchDir);
}

void StretchFX::LateUpdate() {
  // Entries 0 and 1 directly, whether user-defined or not.
  if (MountObjects.size() < 2) return;
  const engine::Transform* from = MountObjects[0].Object.Get();
  const engine::Transform* to = MountObjects[1].Object.Get();
  if (from && to) Stretch(from->GetPosition(), to->GetPosition());
}

void StretchFX::Stretch(const glm::vec3& from, const glm::vec3& to) {
  const float length = _segmentLen;
  const glm::vec3& u = _segmentDir;
  const glm::vec3& s = _stretchDir;
  const glm::vec3 d = to - from;
  const glm::vec3 segment = u * length;
  const float c = glm::dot(u, s);
  const float dd = glm::dot(d, d);
  // Solves |segment + s * k| = |d| for k. With length 2, s along the segment and anchors 5 apart,
  // c is 1 and k is 5 - 2 = 3. The clamp covers anchors too close for any solution, where the root
  // would be of a negative number.
  const float k = std::sqrt(std::max(dd + (c * c - 1.f) * length * length, 0.f)) - c * length;
  const glm::vec3 stretched = segment + s * k;

  constexpr float kTiny = std::numeric_limits<float>::denorm_min();
  // Per-axis scale: segment (2, 0, 0) stretched to (5, 0, 0) gives (2.5, 1, 1). An axis without
  // extent keeps 1, which avoids dividing by zero.
  glm::vec3 f(1.f);
  for (int axis = 0; axis < 3; ++axis)
    if (std::fabs(segment[axis]) > kTiny) f[axis] = stretched[axis] / segment[axis];

  const glm::quat q1 = engine::LookRotation(stretched, glm::cross(stretched, engine::Normalized(glm::cross(engine::kUp, stretched))));
  const glm::quat q2 = engine::LookRotation(d, engine::Normalized(glm::cross(d, ViewDir)));
  // The inverse of q1 takes the stretched segment to the forward axis, and q2 takes that axis onto
  // the anchor line.
  const glm::quat rotation = q2 * glm::inverse(q1);
  engine::Transform& t = GetTransform();
  t.SetRotation(rotation);
  // Subtracts the begin point's scaled and rotated offset, so that point lands on the first
  // anchor.
  t.SetPosition(from - rotation * (_bgn * f));
  // Scales from the rest scale, not the current one, so repeated calls do not accumulate.
  t.SetLocalScale(_origScale * f);
}

void StretchFX::OnCameraRender(engine::Camera& camera) {
  if (ViewDirByCamera && camera.Renders(GetNode().GetLayer())) ViewDir = camera.GetTransform().Forward();
}

}  // namespace toolkit
