#pragma once

#include <glm/glm.hpp>

#include "engine/vector_math.h"

namespace world {

// What the scrolling camera sees of the bounds plane: the visible rectangle at the plane's distance along the
// camera's forward. Up and Down move along the world vertical, not along the camera's up.
struct FrustumResult {
  glm::vec3 Pos{0.f};
  glm::vec3 Norm{0.f, 0.f, 1.f};
  glm::vec3 UpDirection{0.f, 1.f, 0.f};
  float Dist = 0.f;
  float Height = 0.f;
  float Width = 0.f;
  engine::Plane Plane;

  glm::vec3 Center() const { return Pos + Norm * Dist; }
  // The cross product of the forward and the up points to the view's left in the engine's left-handed frame.
  glm::vec3 Left() const { return Center() + glm::cross(Norm, UpDirection) * (Width / 2.f); }
  glm::vec3 Right() const { return Center() + glm::cross(-Norm, UpDirection) * (Width / 2.f); }
  // The edge point on the plane itself, along the ray from the camera through Left() (Right()).
  glm::vec3 LeftByPlane() const { return OnPlane(Left()); }
  glm::vec3 RightByPlane() const { return OnPlane(Right()); }
  glm::vec3 Up(float offset) const { return Pos + glm::vec3(0.f, offset, 0.f) + Norm * Dist + glm::vec3(0.f, Height / 2.f, 0.f); }
  glm::vec3 Down(float offset) const {
    return Pos + glm::vec3(0.f, offset, 0.f) + Norm * Dist - glm::vec3(0.f, Height / 2.f, 0.f);
  }

 private:
  glm::vec3 OnPlane(const glm::vec3& point) const {
    const glm::vec3 direction = engine::Normalized(point - Pos);
    float enter = 0.f;
    Plane.Raycast(engine::Ray(Pos, direction), enter);
    return Pos + direction * enter;
  }
};

}  // namespace world
