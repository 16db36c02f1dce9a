/*
 * Turns debug shapes into arrays of world points and draws them at once. A shape method places
 * local points through Map, then hands them to PolyLine for outlines or Polygon for filled shapes;
 * composite shapes such as Box, Sphere and Capsule are built from Line and Circle calls. Those
 * reach the output through two member-function pointers that SetRendererType swaps together.
 * Colour, depth test and duration are read from the shared instance at the moment of drawing, so
 * they must be set before the shape call. The GL paths also need the materials chosen by
 * InitRenderers, which Instance runs once.
 */
#include "toolkit/debug/debug_draw.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/debug_lines.h"
#include "engine/render/gl_immediate.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "engine/world.h"
#include "toolkit/debug/debug_draw_settings.h"
#include "toolkit/float_math.h"

namespace toolkit {
namespace {

// The single-precision constants the shapes are built with.
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;

// The function-local static is built on first call, so nothing depends on the order in which other
// globals are initialised.
std::unique_ptr<DebugDraw>& SharedInstance() {
  static std::unique_ptr<DebugDraw> instance;
  return instance;
}

// Scales first, then rotates, then translates. With scale 2, a quarter turn about z and position
// (5, 0, 0), the local point (1, 0, 0) ends at (5, 2, 0).
glm::vec3 Map(const glm::vec3& position, const glm::quat& rotation, float scale, const glm::vec3& local) {
  return position + rotation * (local * scale);
}

// Angle 0 lies on local +x and grows towards +y, always in the plane z = 0.
glm::vec3 UnitCircle(float angle) { return {FloatCos(angle), FloatSin(angle), 0.f}; }

// The glm constructor takes w first, so this is the rotation that turns nothing.
const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);

// The flags go on the shared shader object itself, so its other holders see them too. They must be
// set before the shader is moved into Create, which leaves the local pointer empty.
std::shared_ptr<engine::Material> HiddenMaterial(std::shared_ptr<engine::Shader> shader, std::string name) {
  shader->SetHideFlags(engine::HideFlags::HideAndDontSave);
  auto material = engine::Material::Create(std::move(shader), std::move(name));
  material->SetHideFlags(engine::HideFlags::HideAndDontSave);
  return material;
}

// HiddenMaterial dereferences its shader without a check, so a failed lookup is replaced here by
// the built-in diffuse shader.
std::shared_ptr<engine::Shader> ShaderOrPlainDiffuse(const char* name) {
  auto shader = engine::Shader::Find(name);
  return shader ? shader : engine::Shader::PlainDiffuse();
}

}  // namespace

DebugDraw& DebugDraw::Instance() {
  auto& instance = SharedInstance();
  if (!instance) {
    // The constructor is private, so std::make_unique could not call it.
    instance.reset(new DebugDraw());
    instance->SetRendererType(RendererType::GL);
    instance->InitRenderers();
    instance->_color = {1.f, 1.f, 1.f, 1.f};
    instance->_edgeCount = 16;
    instance->_duration = 0.1f;
    instance->_depthTest = true;
  }
  return *instance;
}

// Destroys the object, so references obtained earlier from Instance dangle; fetch it again after a
// reset.
void DebugDraw::ResetInstance() { SharedInstance().reset(); }

DebugDraw::DebugDraw() = default;

// The line and triangle pointers change as a pair. With DEBUG and GIZMO, a filled shape of three
// or more points throws NotImplementedError, while outlines work as usual.
void DebugDraw::SetRendererType(RendererType rendererType) {
  switch (rendererType) {
    case RendererType::GL:
      _currentRenderLinesCallback = &DebugDraw::RenderLinesGL;
      _currentRenderTrianglesCallback = &DebugDraw::RenderTrianglesGL;
      break;
    case RendererType::GL2D:
      _currentRenderLinesCallback = &DebugDraw::RenderLinesGL2D;
      _currentRenderTrianglesCallback = &DebugDraw::RenderTrianglesGL2D;
      break;
    case RendererType::DEBUG:
      _currentRenderLinesCallback = &DebugDraw::RenderLinesDebug;
      _currentRenderTrianglesCallback = &DebugDraw::RenderNotImplemented;
      break;
    case RendererType::GIZMO:
      _currentRenderLinesCallback = &DebugDraw::RenderLinesGizmo;
      _currentRenderTrianglesCallback = &DebugDraw::RenderNotImplemented;
      break;
  }
}

// A negative edge count would size the point arrays negatively: it draws as 0 edges.
int DebugDraw::EdgeCount() const { return std::max(0, _edgeCount); }

void DebugDraw::Line(const glm::vec3& start, const glm::vec3& end) {
  (this->*_currentRenderLinesCallback)({start, end}, false);
}

void DebugDraw::PolyLine(const std::vector<glm::vec3>& points, bool closed) {
  if (points.size() < 2) {
    engine::Log::Warning("DebugDraw::PolyLine: Not enough points: " + std::to_string(points.size()));
    return;
  }
  // Two points go through Line because closing them would draw the same segment a second time.
  if (points.size() == 2) {
    Line(points[0], points[1]);
    return;
  }
  (this->*_currentRenderLinesCallback)(points, closed);
}

// An empty array also goes to the triangle renderer: the GL ones emit no vertices for it, the
// other two types throw. One or two points use the line renderer and so work with every type.
void DebugDraw::Polygon(const std::vector<glm::vec3>& points) {
  if (points.size() == 1) {
    Line(points[0], points[0]);
  } else if (points.size() == 2) {
    Line(points[0], points[1]);
  } else {
    (this->*_currentRenderTrianglesCallback)(points);
  }
}

// The first point is not repeated at the end; Circle closes the loop itself. With 16 edges, i = 4
// gives a quarter turn, the local point (0, radius). With 0 edges the loop never divides and the
// result is empty, which PolyLine answers with a warning.
std::vector<glm::vec3> DebugDraw::CirclePoints(const glm::vec3& position, const glm::quat& rotation,
                                               float radius) const {
  const int edges = EdgeCount();
  std::vector<glm::vec3> points(static_cast<std::size_t>(edges));
  for (int i = 0; i < edges; ++i)
    points[static_cast<std::size_t>(i)] =
        Map(position, rotation, radius, UnitCircle(kTwoPi * static_cast<float>(i) / static_cast<float>(edges)));
  return points;
}

void DebugDraw::Circle(const glm::vec3& position, const glm::quat& rotation, float radius) {
  PolyLine(CirclePoints(position, rotation, radius), true);
}

void DebugDraw::CircleFilled(const glm::vec3& position, const glm::quat& rotation, float radius) {
  Polygon(CirclePoints(position, rotation, radius));
}

// Builds a fan: the centre first, then rim points alternating between the outer radius (even i)
// and the inner one (odd i). An edge count of 16 gives 32 rim steps, 34 points and 32 triangles.
void DebugDraw::StarFilled(const glm::vec3& position, const glm::quat& rotation, float minRadius, float maxRadius) {
  const int tips = 2 * EdgeCount();
  std::vector<glm::vec3> points(static_cast<std::size_t>(tips + 2));
  points[0] = Map(position, rotation, maxRadius, glm::vec3(0.f));
  const float step = kTwoPi / static_cast<float>(tips);
  // Map multiplies by maxRadius, so the inner radius is stored as a ratio: radii 1 and 2 give 0.5,
  // which scales back to 1.
  const float inner = minRadius / maxRadius;
  // The bound is inclusive so that the last rim point repeats the first and closes the fan. The
  // number of steps is even, so it falls on the outer radius again.
  for (int i = 0; i <= tips; ++i) {
    const float s = i % 2 == 0 ? 1.f : inner;
    points[static_cast<std::size_t>(i + 1)] =
        Map(position, rotation, maxRadius, UnitCircle(step * static_cast<float>(i)) * s);
  }
  Polygon(points);
}

namespace {
// The corners run around the perimeter, which suits both the closed outline and the triangle fan;
// a diagonal order would cross itself.
std::vector<glm::vec3> RectanglePoints(const glm::vec3& position, const glm::quat& rotation, const engine::ui::Rect& r) {
  return {Map(position, rotation, 1.f, {r.XMin(), r.YMin(), 0.f}), Map(position, rotation, 1.f, {r.XMax(), r.YMin(), 0.f}),
          Map(position, rotation, 1.f, {r.XMax(), r.YMax(), 0.f}), Map(position, rotation, 1.f, {r.XMin(), r.YMax(), 0.f})};
}
}  // namespace

void DebugDraw::Rectangle(const glm::vec3& position, const glm::quat& rotation, const engine::ui::Rect& rect) {
  PolyLine(RectanglePoints(position, rotation, rect), true);
}

void DebugDraw::RectangleFilled(const glm::vec3& position, const glm::quat& rotation, const engine::ui::Rect& rect) {
  Polygon(RectanglePoints(position, rotation, rect));
}

void DebugDraw::Box(const glm::vec3& position, const glm::quat& rotation, const engine::Bounds& bounds) {
  const glm::vec3 lo = bounds.Min();
  const glm::vec3 hi = bounds.Max();
  // Both rings list their corners in the same order, so a[i] and b[i] differ only in local z and
  // joining them gives the four remaining edges of the twelve.
  const auto ring = [&](float z) {
    return std::vector<glm::vec3>{Map(position, rotation, 1.f, {hi.x, hi.y, z}), Map(position, rotation, 1.f, {hi.x, lo.y, z}),
                                  Map(position, rotation, 1.f, {lo.x, lo.y, z}), Map(position, rotation, 1.f, {lo.x, hi.y, z})};
  };
  const auto a = ring(hi.z);
  const auto b = ring(lo.z);
  PolyLine(a, true);
  PolyLine(b, true);
  for (std::size_t i = 0; i < 4; ++i) Line(a[i], b[i]);
}

void DebugDraw::BoxCollider(const engine::BoxCollider& collider) {
  const engine::Transform& t = collider.GetTransform();
  Box(t.GetPosition(), t.GetRotation(), engine::Bounds(collider.center, collider.size * t.GetLocalScale()));
}

// Three circles at right angles. The extra turns are multiplied on the right, so they act in the
// sphere's own frame before the given rotation.
void DebugDraw::Sphere(const glm::vec3& position, const glm::quat& rotation, float radius) {
  Circle(position, rotation, radius);
  Circle(position, rotation * engine::Euler(0.f, 90.f, 0.f), radius);
  Circle(position, rotation * engine::Euler(90.f, 0.f, 0.f), radius);
}

void DebugDraw::SphereCollider(const engine::SphereCollider& collider) {
  const engine::Transform& t = collider.GetTransform();
  const glm::quat rotation = t.GetRotation();
  // The collider's centre is a local offset, so it is rotated before it is added to the position.
  Sphere(t.GetPosition() + rotation * collider.center, rotation, collider.radius);
}

void DebugDraw::CapsuleProjection(const glm::vec3& position, const glm::quat& rotation, float radius, float height) {
  // The height includes both round ends. Height 3 with radius 0.5 leaves a middle part of 2; a
  // height below the diameter leaves 0, and both arcs share one centre.
  const float h = std::max(0.f, height - 2.f * radius);
  // Each arc gets n points: 16 edges give n = 9, so 18 points in steps of 20 degrees. The added 1
  // keeps n above zero, and the division below valid, even with 0 edges.
  const int n = EdgeCount() / 2 + 1;
  std::vector<glm::vec3> points(static_cast<std::size_t>(2 * n));
  const float step = kPi / static_cast<float>(n);
  // Given in units of the radius because Map scales by it: h = 1 and radius 0.5 give 1, which
  // becomes 0.5 in the world.
  const glm::vec3 offset(0.f, h * 0.5f / radius, 0.f);
  for (int i = 0; i < n; ++i) {
    points[static_cast<std::size_t>(i)] =
        Map(position, rotation, radius, UnitCircle(step * static_cast<float>(i)) + offset);
    points[static_cast<std::size_t>(n + i)] =
        Map(position, rotation, radius, UnitCircle(step * static_cast<float>(n + i)) - offset);
  }
  PolyLine(points, true);
}

// The capsule is built along local y, and an extra turn brings that axis onto x or z. It may point
// to the negative side, which does not matter since the shape is symmetric. Two outlines a quarter
// turn apart and a ring at each end of the middle part make up the drawing.
void DebugDraw::Capsule(const glm::vec3& position, const glm::quat& rotation, float radius, float height,
                        int direction) {
  glm::quat axis = kIdentity;
  switch (std::clamp(direction, 0, 2)) {
    case 0: axis = engine::Euler(0.f, 0.f, 90.f); break;
    case 2: axis = engine::Euler(90.f, 0.f, 0.f); break;
    default: break;
  }
  const glm::quat r = rotation * axis;
  const float h = std::max(0.f, height - 2.f * radius);
  CapsuleProjection(position, r, radius, height);
  CapsuleProjection(position, r * engine::Euler(0.f, 90.f, 0.f), radius, height);
  const glm::vec3 half = (r * glm::vec3(0.f, 1.f, 0.f)) * (h * 0.5f);
  // Circle draws in its local XY plane, so this turn lays the rings across the capsule's axis.
  const glm::quat ring = r * engine::Euler(90.f, 0.f, 0.f);
  Circle(position + half, ring, radius);
  Circle(position - half, ring, radius);
}

// The distance is passed as the full height, so the points mark the outer tips and not the centres
// of the caps. From (0, 0, 0) to (0, 4, 0) with radius 1, the centre is (0, 2, 0) and the middle
// part is 2 long.
void DebugDraw::VertCapsule(const glm::vec3& from, const glm::vec3& to, float radius) {
  Capsule((from + to) / 2.f, kIdentity, radius, glm::distance(from, to), 1);
}

void DebugDraw::CapsuleCollider(const engine::CapsuleCollider& collider) {
  const engine::Transform& t = collider.GetTransform();
  const glm::quat rotation = t.GetRotation();
  Capsule(t.GetPosition() + rotation * collider.center, rotation, collider.radius, collider.height,
          collider.direction);
}

// Each of the three lines is 2 * halfsize long and centred on the position.
void DebugDraw::Cross(const glm::vec3& position, const glm::quat& rotation, float halfsize) {
  for (const glm::vec3& direction : {glm::vec3(0.f, 0.f, 1.f), glm::vec3(-1.f, 0.f, 0.f), glm::vec3(0.f, 1.f, 0.f)}) {
    const glm::vec3 axis = rotation * direction;
    Line(position - axis * halfsize, position + axis * halfsize);
  }
}

template <class F>
void DebugDraw::ForEachSegment(const std::vector<glm::vec3>& points, bool closed, F&& f) {
  for (std::size_t i = 1; i < points.size(); ++i) f(points[i - 1], points[i]);
  if (closed && !points.empty()) f(points.back(), points.front());
}

void DebugDraw::RenderLines(const std::vector<glm::vec3>& points, bool closed, bool pixels) {
  // The material pass has to be active before the batch begins.
  SelectMaterial();
  // The push and pop keep the pixel matrix from leaking into whatever is drawn next.
  engine::GlImmediate::PushMatrix();
  if (pixels) engine::GlImmediate::LoadPixelMatrix();
  engine::GlImmediate::Begin(engine::GlMode::Lines);
  engine::GlImmediate::SetColor(_color);
  ForEachSegment(points, closed, [](const glm::vec3& a, const glm::vec3& b) {
    engine::GlImmediate::Vertex(a);
    engine::GlImmediate::Vertex(b);
  });
  engine::GlImmediate::End();
  engine::GlImmediate::PopMatrix();
}

void DebugDraw::RenderTriangles(const std::vector<glm::vec3>& points, bool pixels) {
  SelectMaterial();
  engine::GlImmediate::PushMatrix();
  if (pixels) engine::GlImmediate::LoadPixelMatrix();
  engine::GlImmediate::Begin(engine::GlMode::Triangles);
  engine::GlImmediate::SetColor(_color);
  // A fan around points[0] gives n - 2 triangles, so that point must see the whole outline: any
  // corner of a convex shape will do, but a star needs its centre.
  for (std::size_t i = 2; i < points.size(); ++i) {
    engine::GlImmediate::Vertex(points[0]);
    engine::GlImmediate::Vertex(points[i - 1]);
    engine::GlImmediate::Vertex(points[i]);
  }
  engine::GlImmediate::End();
  engine::GlImmediate::PopMatrix();
}

void DebugDraw::RenderLinesGL(const std::vector<glm::vec3>& points, bool closed) { RenderLines(points, closed, false); }

void DebugDraw::RenderLinesGL2D(const std::vector<glm::vec3>& points, bool closed) {
  RenderLines(points, closed, true);
}

// The only renderer that uses the duration. The depth test goes along with each line here instead
// of selecting a material.
void DebugDraw::RenderLinesDebug(const std::vector<glm::vec3>& points, bool closed) {
  ForEachSegment(points, closed, [this](const glm::vec3& a, const glm::vec3& b) {
    engine::DebugLines::DrawLine(a, b, _color, _duration, _depthTest);
  });
}

void DebugDraw::RenderLinesGizmo(const std::vector<glm::vec3>& points, bool closed) {
  // The gizmo colour is shared by all gizmo drawing, so the previous one is put back afterwards.
  const engine::Color saved = engine::Gizmos::GetColor();
  engine::Gizmos::SetColor(_color);
  ForEachSegment(points, closed, [](const glm::vec3& a, const glm::vec3& b) { engine::Gizmos::DrawLine(a, b); });
  engine::Gizmos::SetColor(saved);
}

void DebugDraw::RenderTrianglesGL(const std::vector<glm::vec3>& points) { RenderTriangles(points, false); }

void DebugDraw::RenderTrianglesGL2D(const std::vector<glm::vec3>& points) { RenderTriangles(points, true); }

void DebugDraw::RenderNotImplemented(const std::vector<glm::vec3>&) {
  throw NotImplementedError("DebugDraw: this renderer draws no filled shapes");
}

void DebugDraw::SelectMaterial() {
  // If neither material exists, no pass is set and the batch uses whatever was active before.
  if (_depthTest && _glRenderersMaterialZTest) {
    _glRenderersMaterialZTest->SetPass(0);
  } else if (_glRenderersMaterialNoZTest) {
    _glRenderersMaterialNoZTest->SetPass(0);
  }
}

void DebugDraw::InitRenderers() {
  // Each branch below sets both materials, so testing one is enough to make repeated calls
  // harmless.
  if (_glRenderersMaterialNoZTest) return;
  engine::Engine* engine = engine::Engine::TryCurrent();
  auto* settings = engine ? engine->GetWorld().FindComponentOfType<DebugDrawSettings>() : nullptr;
  // A material from the scene takes precedence over a shader. In both cases the two pointers share
  // one material, so the depth-test flag no longer changes which is used.
  if (settings && settings->Material) {
    _glRenderersMaterialZTest = settings->Material;
    _glRenderersMaterialNoZTest = settings->Material;
  } else if (settings && settings->Shader) {
    _glRenderersMaterialZTest = HiddenMaterial(settings->Shader, "DebugDraw");
    _glRenderersMaterialNoZTest = _glRenderersMaterialZTest;
  } else {
    _glRenderersMaterialZTest = HiddenMaterial(ShaderOrPlainDiffuse(kZTestShader), "DebugDraw ZTest");
    _glRenderersMaterialNoZTest = HiddenMaterial(ShaderOrPlainDiffuse(kNoZTestShader), "DebugDraw No ZTest");
  }
}

}  // namespace toolkit
