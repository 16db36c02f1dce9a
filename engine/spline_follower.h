#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/tween/catmull_rom_path.h"

namespace engine {

class Node;

// Moves its node along a Catmull-Rom path through named control-point nodes at `speed` units per second of
// arc (settable at any time; 0 stops), looping back to the first point or stopping at the last. Raises
// ControlPointPassed with the point's node each time the follower passes one (the first point again at the end
// of a lap). The path is taken from the points' positions when the follower starts; it starts at
// `startDistance` without reporting the points before it.
class SplineFollower : public Behaviour {
 public:
  std::vector<Ref<Node>> controlPoints;
  float speed = 0.f;
  bool loop = true;
  // Chords per segment for the arc-length table.
  int resolution = 10;
  // Where along the path (units from the first point) the follower starts, so several can share one loop.
  float startDistance = 0.f;

  Event<Node&> ControlPointPassed;

  // Distance along the path from the first point.
  float Distance() const { return distance_; }
  float Length() const { return path_.Length(); }
  // Rebuilds the path from the points where they stand and puts the node at the first.
  void Rebuild();

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnStart() override { Rebuild(); }
  void Update() override;

 private:
  void PassPointsIn(float from, float to);

  CatmullRomPath path_;
  std::vector<Ref<Node>> points_;
  std::vector<float> pointDistances_;
  float distance_ = 0.f;
};

}  // namespace engine
