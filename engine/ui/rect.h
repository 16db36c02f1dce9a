#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

// An axis-aligned rectangle: its minimum corner and its size (a negative size is kept as given).
struct Rect {
  glm::vec2 position{0.f};
  glm::vec2 size{0.f};

  float XMin() const { return position.x; }
  float YMin() const { return position.y; }
  float XMax() const { return position.x + size.x; }
  float YMax() const { return position.y + size.y; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  glm::vec2 Min() const { return position; }
  glm::vec2 Max() const { return position + size; }
  glm::vec2 Center() const { return position + size * 0.5f; }

  // Half-open, so that a point on the edge between two neighbouring rectangles lies in exactly one.
  bool Contains(glm::vec2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }

  bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
