/*
 * Turns control-point nodes into a curve and advances one distance along it by speed times frame
 * time. Rebuild fills the path, the list of live points and each point's distance; Update then
 * moves the node and has PassPointsIn compare those distances with the stretch covered.
 */
#include "engine/spline_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/transform.h"

namespace engine {

void SplineFollower::DeclareFields(FieldSink& f) {
  f("controlPoints", controlPoints);
  f("speed", speed);
  f("loop", loop);
  f("resolution", resolution);
  f("startDistance", startDistance);
  Behaviour::DeclareFields(f);
}

void SplineFollower::Rebuild() {
  points_.clear();
  std::vector<glm::vec3> positions;
  for (const Ref<Node>& point : controlPoints) {
    if (Node* node = point.Get()) {
      points_.push_back(point);
      positions.push_back(node->GetTransform().GetPosition());
    }
  }
  distance_ = 0.f;
  pointDistances_.clear();
  if (positions.empty()) {
    path_ = {};
    return;
  }
  // Points A, B, C become A, B, C, A: points_ keeps three entries while pointDistances_ gets four.
  if (loop && positions.size() > 1) positions.push_back(positions.front());
  path_ = CatmullRomPath(positions, resolution);
  for (std::size_t i = 0; i < positions.size(); ++i) pointDistances_.push_back(path_.LengthAt(i));
  const float length = path_.Length();
  // On a length of 10, a start of 12 becomes 2 in a loop and 10 otherwise.
  if (length > 0.f && startDistance > 0.f) distance_ = loop ? std::fmod(startDistance, length) : std::min(startDistance, length);
  GetTransform().SetPosition(path_.Evaluate(length > 0.f ? distance_ / length : 0.f));
}

// Points whose distance lies in (from, to].
void SplineFollower::PassPointsIn(float from, float to) {
  for (std::size_t i = 0; i < pointDistances_.size(); ++i) {
    if (!(pointDistances_[i] > from && pointDistances_[i] <= to)) continue;
    // The closing entry of a loop is the first point again.
    Node* node = points_[i % points_.size()].Get();
    if (node) ControlPointPassed.Raise(*node);
  }
}

void SplineFollower::Update() {
  const float length = path_.Length();
  if (points_.empty() || length <= 0.f || speed <= 0.f) return;
  const float from = distance_;
  float to = distance_ + speed * GetEngine().GetTime().deltaTime;
  // Once clamped, later frames cover an empty range, so the last point is not raised again.
  if (!loop && to >= length) to = length;
  // With length 10, going from 9 to 21 checks (9, 10], (0, 10] and (0, 1].
  if (loop && to >= length) {
    // Several laps in one frame pass each point once per lap, at most a few times.
    while (to >= length) {
      PassPointsIn(distance_, length);
      to -= length;
      distance_ = 0.f;
    }
    PassPointsIn(0.f, to);
  } else {
    PassPointsIn(from, to);
  }
  distance_ = to;
  GetTransform().SetPosition(path_.Evaluate(distance_ / length));
}

}  // namespace engine
