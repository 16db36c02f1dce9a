#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/color.h"
#include "engine/colliders.h"
#include "engine/bounds.h"
#include "engine/material.h"
#include "engine/ui/rect.h"

namespace toolkit {

enum class RendererType { GL = 0, GL2D = 1, DEBUG = 2, GIZMO = 3 };

// What a renderer without filled shapes throws.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Wire and filled debug shapes, turned into point arrays and drawn at once by the chosen renderer: immediate
// line and triangle batches in world space (GL) or screen pixels (GL2D), the engine's debug lines that last
// `Duration` seconds (DEBUG), or editor gizmos (GIZMO). Shapes are built in a local frame (position,
// rotation, a per-shape scale) whose XY plane is z = 0. One shared instance; main thread only.
class DebugDraw {
 public:
  using RenderLinesCallback = void (DebugDraw::*)(const std::vector<glm::vec3>& points, bool closed);
  using RenderTrianglesCallback = void (DebugDraw::*)(const std::vector<glm::vec3>& points);

  static constexpr const char* kZTestShader = "Debug/Draw3D ZTest";
  static constexpr const char* kNoZTestShader = "Debug/Draw3D No ZTest";

  // Made on first use: the GL renderers, InitRenderers, then white, 16 edges, 0.1 s, depth test on.
  static DebugDraw& Instance();
  // Forgets the shared instance, so the next use makes a fresh one (tests, engine teardown).
  static void ResetInstance();

  const engine::Color& GetColor() const { return _color; }
  void SetColor(const engine::Color& color) { _color = color; }
  int GetEdgeCount() const { return _edgeCount; }
  void SetEdgeCount(int edgeCount) { _edgeCount = edgeCount; }
  float GetDuration() const { return _duration; }
  void SetDuration(float duration) { _duration = duration; }
  bool GetDepthTest() const { return _depthTest; }
  void SetDepthTest(bool depthTest) { _depthTest = depthTest; }

  // Installs the renderer pair of the type; any other value changes nothing.
  void SetRendererType(RendererType rendererType);

  void Line(const glm::vec3& start, const glm::vec3& end);
  // Fewer than 2 points: a warning and nothing drawn; exactly 2: one Line (closed ignored).
  void PolyLine(const std::vector<glm::vec3>& points, bool closed = false);
  // 1 point: a Line to itself; 2: a Line; otherwise a triangle fan.
  void Polygon(const std::vector<glm::vec3>& points);
  void Circle(const glm::vec3& position, const glm::quat& rotation, float radius);
  void CircleFilled(const glm::vec3& position, const glm::quat& rotation, float radius);
  void StarFilled(const glm::vec3& position, const glm::quat& rotation, float minRadius, float maxRadius);
  void Rectangle(const glm::vec3& position, const glm::quat& rotation, const engine::ui::Rect& rect);
  void RectangleFilled(const glm::vec3& position, const glm::quat& rotation, const engine::ui::Rect& rect);
  void Box(const glm::vec3& position, const glm::quat& rotation, const engine::Bounds& bounds);
  void BoxCollider(const engine::BoxCollider& collider);
  void Sphere(const glm::vec3& position, const glm::quat& rotation, float radius);
  void SphereCollider(const engine::SphereCollider& collider);
  // The outline in the local XY plane, axis along local y; radius must be positive.
  void CapsuleProjection(const glm::vec3& position, const glm::quat& rotation, float radius, float height);
  // Direction 0, 1, 2: the axis along local x, y, z (clamped).
  void Capsule(const glm::vec3& position, const glm::quat& rotation, float radius, float height, int direction);
  // Always upright, between the heights of from and to whatever their direction.
  void VertCapsule(const glm::vec3& from, const glm::vec3& to, float radius);
  void CapsuleCollider(const engine::CapsuleCollider& collider);
  void Cross(const glm::vec3& position, const glm::quat& rotation, float halfsize);

  void RenderLinesGL(const std::vector<glm::vec3>& points, bool closed);
  void RenderLinesGL2D(const std::vector<glm::vec3>& points, bool closed);
  void RenderLinesDebug(const std::vector<glm::vec3>& points, bool closed);
  void RenderLinesGizmo(const std::vector<glm::vec3>& points, bool closed);
  void RenderTrianglesGL(const std::vector<glm::vec3>& points);
  void RenderTrianglesGL2D(const std::vector<glm::vec3>& points);
  [[noreturn]] void RenderNotImplemented(const std::vector<glm::vec3>& points);

  // Activates the first pass of the depth-test material when DepthTest holds and it exists, else of the other.
  void SelectMaterial();
  // Picks the two materials once: from the scene's DebugDrawSettings, else from the debug shaders.
  void InitRenderers();

  const std::shared_ptr<engine::Material>& GetMaterialZTest() const { return _glRenderersMaterialZTest; }
  const std::shared_ptr<engine::Material>& GetMaterialNoZTest() const { return _glRenderersMaterialNoZTest; }

 private:
  DebugDraw();
  int EdgeCount() const;
  std::vector<glm::vec3> CirclePoints(const glm::vec3& position, const glm::quat& rotation, float radius) const;
  void RenderLines(const std::vector<glm::vec3>& points, bool closed, bool pixels);
  void RenderTriangles(const std::vector<glm::vec3>& points, bool pixels);
  template <class F>
  static void ForEachSegment(const std::vector<glm::vec3>& points, bool closed, F&& f);

  engine::Color _color{1.f, 1.f, 1.f, 1.f};
  int _edgeCount = 16;
  float _duration = 0.1f;
  bool _depthTest = true;
  RenderLinesCallback _currentRenderLinesCallback = &DebugDraw::RenderLinesGL;
  RenderTrianglesCallback _currentRenderTrianglesCallback = &DebugDraw::RenderTrianglesGL;
  std::shared_ptr<engine::Material> _glRenderersMaterialZTest;
  std::shared_ptr<engine::Material> _glRenderersMaterialNoZTest;
};

}  // namespace toolkit
