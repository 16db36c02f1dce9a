#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/colors.h"

namespace engine {

struct DebugLine {
  glm::vec3 start;
  glm::vec3 end;
  Color color;
  float duration = 0.f;
  bool depthTest = true;
  // Game time and frame of the draw.
  float drawnAt = 0.f;
  int frame = 0;
};

// The engine's debug lines: a line stays visible for `duration` seconds of game time from the draw (a
// duration of 0 or less: for the frame it was drawn in). Lines are kept per engine; calls made while no engine
// exists are ignored. Main thread only.
class DebugLines {
 public:
  static void DrawLine(const glm::vec3& start, const glm::vec3& end, const Color& color = colors::kWhite,
                       float duration = 0.f, bool depthTest = true);
  // The lines visible now, in drawing order.
  static std::vector<DebugLine> Visible();
  static void Clear();
};

// The editor's gizmo lines. They are drawn only while gizmo drawing is on (an editor facility, off in the
// game); the colour state exists either way. Recorded per frame like the immediate-mode batches.
struct GizmoLine {
  glm::vec3 start;
  glm::vec3 end;
  Color color;
  bool operator==(const GizmoLine&) const = default;
};

class Gizmos {
 public:
  static Color GetColor();
  static void SetColor(const Color& color);
  static void DrawLine(const glm::vec3& start, const glm::vec3& end);
  static bool IsDrawing();
  static void SetDrawing(bool drawing);
  // The lines drawn since the current frame started.
  static std::vector<GizmoLine> Lines();
  static void Clear();
};

}  // namespace engine
