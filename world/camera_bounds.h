#pragma once

#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/ui/rect.h"

namespace engine {
class FieldSink;
}

namespace world {

// The attic camera's zoom limits: its world z at full zoom-in (Near, factor 0) and full zoom-out (Far, 1).
// With the camera looking along -z, Near is below Far.
struct DistanceBounds {
  float Near = 0.f;
  float Far = 0.f;

  void DeclareFields(engine::FieldSink& f);
};

// The attic camera's limits, on the scene object "CameraBounds". The rectangle is built from the node's world
// position: x from + _right to + _left, y from + _down to + _up, not normalised (its width is _left - _right,
// meant positive with the camera looking along -z, where the view's left lies at greater x). The node's
// forward is the normal of the plane the view is measured on: it is tilted by minus the camera's pitch.
class CameraBounds final : public engine::Behaviour {
 public:
  float _left = -1.f;
  float _right = 1.f;
  float _up = 1.f;
  float _down = -1.f;
  DistanceBounds _distance;
  // World x and z of the vertical line the scrolling camera keeps facing.
  glm::vec2 _axisOfRotation{0.f};

  engine::ui::Rect Bounds() const;
  const DistanceBounds& Distance() const { return _distance; }
  glm::vec2 AxisOfRotation() const { return _axisOfRotation; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace world
