/*
 * Records debug and gizmo lines in the current engine's render module and hands back copies of
 * them. Debug lines are stamped with their draw time and frame and filtered by these when read,
 * while gizmo lines are stored only while drawing is switched on. Without a module, drawing does
 * nothing and reads return defaults.
 */
#include "engine/render/debug_lines.h"

#include "engine/render/render_module.h"

namespace engine {
namespace {

using detail::CurrentRenderModule;
using detail::FoundRenderModule;

bool IsVisible(const DebugLine& line, const Time& time) {
  // The frame test keeps a line of duration 0 visible in its own frame, where the strict time test
  // fails. Drawn at 2.0 with duration 0.5, a line shows until game time reaches 2.5.
  return line.frame == time.frameCount || time.time < line.drawnAt + line.duration;
}

}  // namespace

void DebugLines::DrawLine(const glm::vec3& start, const glm::vec3& end, const Color& color, float duration,
                          bool depthTest) {
  auto* m = CurrentRenderModule();
  if (!m) return;
  const Time& time = m->engine.GetTime();
  m->debugLines.push_back({start, end, color, duration, depthTest, time.time, time.frameCount});
}

std::vector<DebugLine> DebugLines::Visible() {
  std::vector<DebugLine> out;
  auto* m = FoundRenderModule();
  if (!m) return out;
  const Time& time = m->engine.GetTime();
  for (const DebugLine& line : m->debugLines)
    if (IsVisible(line, time)) out.push_back(line);
  return out;
}

void DebugLines::Clear() {
  if (auto* m = FoundRenderModule()) m->debugLines.clear();
}

Color Gizmos::GetColor() {
  auto* m = FoundRenderModule();
  return m ? m->gizmoColor : colors::kWhite;
}

void Gizmos::SetColor(const Color& color) {
  if (auto* m = CurrentRenderModule()) m->gizmoColor = color;
}

void Gizmos::DrawLine(const glm::vec3& start, const glm::vec3& end) {
  auto* m = CurrentRenderModule();
  if (!m || !m->gizmosDrawing) return;
  // The colour is copied into the line, so a later SetColor affects only lines drawn after it.
  m->gizmoLines.push_back({start, end, m->gizmoColor});
}

bool Gizmos::IsDrawing() {
  auto* m = FoundRenderModule();
  return m && m->gizmosDrawing;
}

void Gizmos::SetDrawing(bool drawing) {
  if (auto* m = CurrentRenderModule()) m->gizmosDrawing = drawing;
}

std::vector<GizmoLine> Gizmos::Lines() {
  auto* m = FoundRenderModule();
  return m ? m->gizmoLines : std::vector<GizmoLine>{};
}

void Gizmos::Clear() {
  if (auto* m = FoundRenderModule()) m->gizmoLines.clear();
}

}  // namespace engine
