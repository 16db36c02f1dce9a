/*
 * Binds the camera limits and turns the four side offsets into a rectangle around the node's world
 * x and y.
 */
#include "world/camera_bounds.h"

#include "engine/field_binder.h"
#include "engine/transform.h"

namespace world {

void DistanceBounds::DeclareFields(engine::FieldSink& f) {
  f("Near", Near);
  f("Far", Far);
}

void CameraBounds::DeclareFields(engine::FieldSink& f) {
  f("_left", _left);
  f("_right", _right);
  f("_up", _up);
  f("_down", _down);
  f("_distance", _distance);
  f("_axisOfRotation", _axisOfRotation);
  engine::Behaviour::DeclareFields(f);
}

engine::ui::Rect CameraBounds::Bounds() const {
  const glm::vec3 origin = GetTransform().GetPosition();
  // With the node at x 10, _left 3 and _right -2, min.x is 8 and the width is 5.
  const glm::vec2 min(origin.x + _right, origin.y + _down);
  const glm::vec2 max(origin.x + _left, origin.y + _up);
  return engine::ui::Rect{min, max - min};
}

}  // namespace world
