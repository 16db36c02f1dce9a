/*
 * Drives the debug drawing singleton and reads back what the selected renderer recorded. A shape
 * call turns a position, a rotation and sizes into points, and the outcome lands in one of three
 * places: GlImmediate batches for GL drawing, DebugLines for the DEBUG type, or Gizmos for the
 * GIZMO type. Many shape tests switch to DEBUG first, because its lines can be checked one by one.
 * Lines pile up within a test, so a test that draws several shapes either clears them in between
 * or counts the running total.
 */
#include "toolkit/debug/debug_draw.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/glm_matchers.h"
#include "engine/log.h"
#include "engine/recorder.h"
#include "engine/render/colors.h"
#include "engine/render/debug_lines.h"
#include "engine/render/gl_immediate.h"
#include "engine/render/shader.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "toolkit/debug/debug_draw_settings.h"

namespace toolkit {
namespace {

using engine::testing::Near;
using Points = std::vector<glm::vec3>;
// The glm constructor takes w first, so this is the rotation that changes nothing.
const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);

struct DebugDrawTest : engine::testing::EngineFixture, ::testing::Test {
  // The singleton outlives a test, so it is reset before and after each one; colour, edge count,
  // renderer and materials would otherwise carry over.
  DebugDrawTest() { DebugDraw::ResetInstance(); }
  ~DebugDrawTest() override {
    DebugDraw::ResetInstance();
    // Shaders registered by a test would otherwise change which materials a later test gets.
    engine::ShaderRegistry::Reset();
  }
  // Selects the renderer whose output Segments() and Starts() read. Tests that need GL batches or
  // gizmos use the instance directly.
  DebugDraw& UseDebugLines() {
    DebugDraw& draw = DebugDraw::Instance();
    draw.SetRendererType(RendererType::DEBUG);
    return draw;
  }
  // The debug lines drawn so far, as (start, end) pairs.
  static std::vector<std::pair<glm::vec3, glm::vec3>> Segments() {
    std::vector<std::pair<glm::vec3, glm::vec3>> out;
    for (const auto& line : engine::DebugLines::Visible()) out.emplace_back(line.start, line.end);
    return out;
  }
  // In a closed outline each corner starts one segment, so the start points list the corners in
  // drawing order.
  static Points Starts() {
    Points out;
    for (const auto& line : engine::DebugLines::Visible()) out.push_back(line.start);
    return out;
  }
};

TEST_F(DebugDrawTest, AFreshInstanceDrawsWhiteGlLinesWithTheDepthTestMaterial) {
  DebugDraw& draw = DebugDraw::Instance();
  EXPECT_EQ(draw.GetColor(), engine::colors::kWhite);
  EXPECT_EQ(draw.GetEdgeCount(), 16);
  EXPECT_FLOAT_EQ(draw.GetDuration(), 0.1f);
  EXPECT_TRUE(draw.GetDepthTest());

  draw.Line({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
  // The depth test setting is read when a line is drawn: the batch already made keeps its
  // material, and the next one gets the other.
  draw.SetDepthTest(false);
  draw.Line({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f});
  const auto batches = engine::GlImmediate::Batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].mode, engine::GlMode::Lines);
  EXPECT_EQ(batches[0].vertices, (std::vector<engine::GlVertex>{{{0.f, 0.f, 0.f}, engine::colors::kWhite},
                                                                {{1.f, 0.f, 0.f}, engine::colors::kWhite}}));
  EXPECT_EQ(batches[0].material, "DebugDraw ZTest");
  EXPECT_EQ(batches[1].material, "DebugDraw No ZTest");
  EXPECT_FALSE(batches[0].pixelSpace);
  EXPECT_TRUE(engine::DebugLines::Visible().empty());
}

TEST_F(DebugDrawTest, RendererTypesInstallTheirPairAndOtherValuesChangeNothing) {
  DebugDraw& draw = DebugDraw::Instance();
  draw.SetRendererType(RendererType::GL2D);
  // The value 7 matches no renderer type, so GL2D must stay in place; the pixel-space batch below
  // confirms it.
  draw.SetRendererType(static_cast<RendererType>(7));
  draw.Polygon({{0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, {10.f, 10.f, 0.f}, {0.f, 10.f, 0.f}});
  const auto batches = engine::GlImmediate::Batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_TRUE(batches[0].pixelSpace);
  EXPECT_EQ(batches[0].mode, engine::GlMode::Triangles);
  // A fan around the first point.
  ASSERT_EQ(batches[0].vertices.size(), 6u);
  EXPECT_EQ(batches[0].vertices[3].position, glm::vec3(0.f));
  EXPECT_EQ(batches[0].vertices[5].position, glm::vec3(0.f, 10.f, 0.f));

  draw.SetRendererType(RendererType::DEBUG);
  // The line-based renderers have no filled shapes and throw instead of drawing an outline.
  EXPECT_THROW(draw.RectangleFilled({0.f, 0.f, 0.f}, kIdentity, engine::ui::Rect{{0.f, 0.f}, {1.f, 1.f}}), NotImplementedError);
  draw.SetRendererType(RendererType::GIZMO);
  EXPECT_THROW(draw.CircleFilled({0.f, 0.f, 0.f}, kIdentity, 1.f), NotImplementedError);
}

TEST_F(DebugDrawTest, PolyLineNeedsTwoPointsAndTwoPointsAreOneSegment) {
  DebugDraw& draw = UseDebugLines();
  engine::LogCapture log;
  draw.PolyLine({{1.f, 1.f, 1.f}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DebugDraw::PolyLine: Not enough points: 1"));
  EXPECT_TRUE(Segments().empty());

  // The closing flag has no effect on two points, since the closing edge would retrace the same
  // segment.
  draw.PolyLine({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, true);
  EXPECT_EQ(Segments().size(), 1u);
  draw.PolyLine({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}}, true);
  // The count includes the earlier segment: 1 plus the 3 sides of the closed triangle. Index 3 is
  // thus the closing edge, from the last point to the first.
  EXPECT_EQ(Segments().size(), 4u);
  EXPECT_EQ(Segments()[3], std::make_pair(glm::vec3(1.f, 1.f, 0.f), glm::vec3(0.f)));
}

TEST_F(DebugDrawTest, ACircleOfFourEdgesIsAClosedSquareWithTheConfiguredLineSettings) {
  DebugDraw& draw = UseDebugLines();
  draw.SetEdgeCount(4);
  draw.SetDuration(3.f);
  draw.SetColor(engine::colors::kRed);
  draw.Circle({0.f, 0.f, 0.f}, kIdentity, 2.f);

  const auto lines = engine::DebugLines::Visible();
  ASSERT_EQ(lines.size(), 4u);
  // Four edges mean steps of 90 degrees, starting on +x at radius 2 and turning towards +y.
  const Points corners{{2.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, {-2.f, 0.f, 0.f}, {0.f, -2.f, 0.f}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_THAT(lines[i].start, Near(corners[i]));
    // The modulo joins the last corner to the first, so the test fails if the circle is left open.
    EXPECT_THAT(lines[i].end, Near(corners[(i + 1) % 4]));
    EXPECT_EQ(lines[i].color, engine::colors::kRed);
    EXPECT_EQ(lines[i].duration, 3.f);
    EXPECT_TRUE(lines[i].depthTest);
  }
  // The lines last 3 s of game time.
  engine.RunFrames(29, 0.1f);
  EXPECT_EQ(engine::DebugLines::Visible().size(), 4u);
  engine.RunFrames(2, 0.1f);
  EXPECT_TRUE(engine::DebugLines::Visible().empty());
}

TEST_F(DebugDrawTest, NoEdgesMeansNoCirclePointsAndANegativeCountDrawsAsNone) {
  DebugDraw& draw = UseDebugLines();
  engine::LogCapture log;
  draw.SetEdgeCount(0);
  draw.Circle({0.f, 0.f, 0.f}, kIdentity, 1.f);
  // A negative count must give the same warning with 0 points, not a negative number of points.
  draw.SetEdgeCount(-3);
  draw.Circle({0.f, 0.f, 0.f}, kIdentity, 1.f);
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{"DebugDraw::PolyLine: Not enough points: 0",
                                      "DebugDraw::PolyLine: Not enough points: 0"}));
  // The capsule outline still has its two end points.
  draw.CapsuleProjection({0.f, 0.f, 0.f}, kIdentity, 1.f, 2.f);
  EXPECT_EQ(Segments().size(), 1u);
}

TEST_F(DebugDrawTest, AStarHasTheCentreTwiceTheEdgesAndTheFirstTipAgain) {
  DebugDraw& draw = DebugDraw::Instance();
  draw.SetEdgeCount(5);
  draw.StarFilled({0.f, 0.f, 0.f}, kIdentity, 1.f, 2.f);
  const auto batches = engine::GlImmediate::Batches();
  ASSERT_EQ(batches.size(), 1u);
  // 12 points fan into 10 triangles.
  const auto& v = batches[0].vertices;
  // The points are the centre, 10 alternating outer and inner ones, and the first tip repeated: 12
  // in total. A fan of 12 points has 10 triangles, or 30 vertices.
  ASSERT_EQ(v.size(), 30u);
  EXPECT_EQ(v[0].position, glm::vec3(0.f));
  // Tips use the larger radius, 2, and come first; the point after a tip lies on the inner radius,
  // 1.
  EXPECT_THAT(v[1].position, Near(glm::vec3(2.f, 0.f, 0.f)));
  EXPECT_NEAR(glm::length(v[2].position), 1.f, 1e-5f);
  // The last vertex equals the first tip, which closes the star; without the repeated point one
  // triangle would be lacking.
  EXPECT_THAT(v[29].position, Near(glm::vec3(2.f, 0.f, 0.f)));
}

TEST_F(DebugDrawTest, ABoxDrawsTwoRingsAndFourJoiningLines) {
  DebugDraw& draw = UseDebugLines();
  // Bounds takes a centre and a full size, so (2, 4, 6) puts the corners at 1, 2 and 3 from the
  // centre.
  draw.Box({0.f, 0.f, 0.f}, kIdentity, engine::Bounds({0.f, 0.f, 0.f}, {2.f, 4.f, 6.f}));
  const auto segments = Segments();
  ASSERT_EQ(segments.size(), 12u);
  EXPECT_EQ(segments[0].first, glm::vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(segments[1].first, glm::vec3(1.f, -2.f, 3.f));
  EXPECT_EQ(segments[4].first, glm::vec3(1.f, 2.f, -3.f));
  // Segments 0 to 3 are the ring at z = 3 and 4 to 7 the ring at z = -3. The last four join
  // matching corners, so x and y agree at both ends.
  for (std::size_t i = 8; i < 12; ++i) {
    EXPECT_EQ(segments[i].first.z, 3.f);
    EXPECT_EQ(segments[i].second.z, -3.f);
    EXPECT_EQ(glm::vec2(segments[i].first), glm::vec2(segments[i].second));
  }
}

TEST_F(DebugDrawTest, ShapesMapThroughTheirFrame) {
  DebugDraw& draw = UseDebugLines();
  const glm::quat quarter = engine::Euler(0.f, 0.f, 90.f);
  draw.Rectangle({10.f, 0.f, 0.f}, quarter, engine::ui::Rect{{1.f, 0.f}, {2.f, 1.f}});
  // A quarter turn about z takes (x, y) to (-y, x). The rectangle starts at (1, 0) with size (2,
  // 1), so its corner (1, 0) becomes (0, 1), and adding the position gives (10, 1). In the same
  // way (3, 1) becomes (-1, 3) and ends at (9, 3).
  EXPECT_THAT(Starts()[0], Near(glm::vec3(10.f, 1.f, 0.f)));
  EXPECT_THAT(Starts()[1], Near(glm::vec3(10.f, 3.f, 0.f)));
  EXPECT_THAT(Starts()[2], Near(glm::vec3(9.f, 3.f, 0.f)));

  // Clearing restarts the indices at 0 for the next shape.
  engine::DebugLines::Clear();
  draw.Cross({1.f, 1.f, 1.f}, kIdentity, 0.5f);
  const auto segments = Segments();
  ASSERT_EQ(segments.size(), 3u);
  // The size 0.5 is the reach to either side, so each line is 1 long. They run along z, x and y in
  // that order, the x line from plus to minus.
  EXPECT_EQ(segments[0], std::make_pair(glm::vec3(1.f, 1.f, 0.5f), glm::vec3(1.f, 1.f, 1.5f)));
  EXPECT_EQ(segments[1], std::make_pair(glm::vec3(1.5f, 1.f, 1.f), glm::vec3(0.5f, 1.f, 1.f)));
  EXPECT_EQ(segments[2], std::make_pair(glm::vec3(1.f, 0.5f, 1.f), glm::vec3(1.f, 1.5f, 1.f)));

  engine::DebugLines::Clear();
  draw.SetEdgeCount(4);
  draw.Sphere({0.f, 0.f, 0.f}, kIdentity, 1.f);
  const auto sphere = Starts();
  // Three circles of four edges give 12 start points, in groups of four.
  ASSERT_EQ(sphere.size(), 12u);
  // The second circle stands in the YZ plane, the third in the XZ plane.
  for (std::size_t i = 4; i < 8; ++i) EXPECT_NEAR(sphere[i].x, 0.f, 1e-6f);
  for (std::size_t i = 8; i < 12; ++i) EXPECT_NEAR(sphere[i].y, 0.f, 1e-6f);
}

TEST_F(DebugDrawTest, TheCapsuleOutlineJoinsItsArcsWithStraightSides) {
  DebugDraw& draw = UseDebugLines();
  draw.CapsuleProjection({0.f, 0.f, 0.f}, kIdentity, 1.f, 4.f);
  // 16 edges: 9 points per arc at steps of 20 degrees, the arcs lifted and lowered by 1.
  const auto segments = Segments();
  // Two arcs of 9 points form one closed outline of 18 segments. The lift of 1 is half the height,
  // 2, less the radius, 1.
  ASSERT_EQ(segments.size(), 18u);
  const float deg = 3.1415927f / 180.f;
  // Point 8 ends the upper arc at 160 degrees, and its segment leads to the first point of the
  // lower arc, at 180 degrees and lowered by 1. Segment 17 closes the outline the same way, from
  // 340 degrees to the lifted start.
  EXPECT_THAT(segments[8].first, Near(glm::vec3(std::cos(160.f * deg), std::sin(160.f * deg) + 1.f, 0.f)));
  EXPECT_THAT(segments[8].second, Near(glm::vec3(-1.f, -1.f, 0.f)));
  EXPECT_THAT(segments[17].first, Near(glm::vec3(std::cos(340.f * deg), std::sin(340.f * deg) - 1.f, 0.f)));
  EXPECT_THAT(segments[17].second, Near(glm::vec3(1.f, 1.f, 0.f)));
}

TEST_F(DebugDrawTest, AVerticalCapsuleStaysUprightWhateverItsEnds) {
  DebugDraw& draw = UseDebugLines();
  draw.VertCapsule({0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, 1.f);
  float minY = 1e9f, maxY = -1e9f;
  for (const glm::vec3& p : Starts()) {
    // The ends are 4 apart along x, yet the capsule stands upright around their midpoint, x = 2.
    // With radius 1 its points stay between 1 and 3.
    EXPECT_GE(p.x, 1.f - 1e-5f);
    EXPECT_LE(p.x, 3.f + 1e-5f);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The arcs' highest points lie at 80 and 100 degrees, above the straight part of height 2.
  const float top = 1.f + std::sin(80.f * 3.1415927f / 180.f);
  EXPECT_NEAR(minY, -top, 1e-5f);
  EXPECT_NEAR(maxY, top, 1e-5f);
  // Two outlines of 18 segments and two rings of 16.
  EXPECT_EQ(Segments().size(), 18u * 2 + 16u * 2);
}

TEST_F(DebugDrawTest, CollidersDrawAtTheirNodesPose) {
  DebugDraw& draw = UseDebugLines();
  draw.SetEdgeCount(4);
  engine::Node* node = world.CreateNode("Collider");
  node->GetTransform().SetPosition({5.f, 0.f, 0.f});
  node->GetTransform().SetLocalScale({2.f, 1.f, 1.f});
  auto* box = node->AddComponent<engine::BoxCollider>();
  box->center = {1.f, 0.f, 0.f};
  box->size = {1.f, 1.f, 1.f};
  draw.BoxCollider(*box);
  // The size is scaled, the centre is not.
  EXPECT_THAT(Starts()[0], Near(glm::vec3(7.f, 0.5f, 0.5f)));

  engine::DebugLines::Clear();
  node->GetTransform().SetRotation(engine::Euler(0.f, 90.f, 0.f));
  auto* sphere = node->AddComponent<engine::SphereCollider>();
  sphere->center = {0.f, 0.f, 1.f};
  sphere->radius = 1.f;
  draw.SphereCollider(*sphere);
  // The centre (0, 0, 1) turned a quarter about y lies at +x.
  EXPECT_THAT(Starts()[0], Near(glm::vec3(6.f, 0.f, -1.f)));

  engine::DebugLines::Clear();
  auto* capsule = node->AddComponent<engine::CapsuleCollider>();
  // The value 7 stands for no axis, and the call must still draw the complete capsule.
  capsule->direction = 7;
  draw.CapsuleCollider(*capsule);
  // Outlines of 2 * (4 / 2 + 1) points and rings of 4.
  EXPECT_EQ(Segments().size(), 2u * 6u + 2u * 4u);
}

TEST_F(DebugDrawTest, GizmoLinesUseTheColourAndRestoreTheGizmoColour) {
  DebugDraw& draw = DebugDraw::Instance();
  draw.SetRendererType(RendererType::GIZMO);
  draw.SetColor(engine::colors::kGreen);
  engine::Gizmos::SetColor(engine::colors::kBlue);
  draw.Line({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
  // Gizmo lines are recorded only while drawing is switched on, so the first line leaves nothing
  // behind.
  EXPECT_TRUE(engine::Gizmos::Lines().empty());
  engine::Gizmos::SetDrawing(true);
  draw.Line({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
  ASSERT_EQ(engine::Gizmos::Lines().size(), 1u);
  EXPECT_EQ(engine::Gizmos::Lines()[0].color, engine::colors::kGreen);
  // The line is green, but the blue set beforehand is back afterwards, so other gizmo code keeps
  // its own colour.
  EXPECT_EQ(engine::Gizmos::GetColor(), engine::colors::kBlue);
}

TEST_F(DebugDrawTest, MaterialsComeFromTheScenesSettingsElseFromTheDebugShaders) {
  {
    auto material = std::make_shared<engine::Material>("Chosen");
    world.CreateNode("Settings")->AddComponent<DebugDrawSettings>()->Material = material;
    // A material given in the settings is used as it is, both with and without the depth test.
    EXPECT_EQ(DebugDraw::Instance().GetMaterialZTest(), material);
    EXPECT_EQ(DebugDraw::Instance().GetMaterialNoZTest(), material);
  }
  // The instance keeps the materials it chose, so it has to be reset before other settings can
  // take effect. Destroying the node at once keeps the old settings from being found in the next
  // block.
  DebugDraw::ResetInstance();
  world.DestroyImmediate(*world.FindNode("Settings"));
  {
    auto shader = engine::ShaderRegistry::Register("Lines");
    world.CreateNode("Settings")->AddComponent<DebugDrawSettings>()->Shader = shader;
    const auto& material = DebugDraw::Instance().GetMaterialZTest();
    // Given a shader instead of a material, the instance builds one material from it and shares it
    // between both depth modes, marking material and shader with the same hide flags.
    EXPECT_EQ(material->GetShader(), shader);
    EXPECT_EQ(DebugDraw::Instance().GetMaterialNoZTest(), material);
    EXPECT_EQ(material->GetHideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(shader->GetHideFlags(), engine::HideFlags::HideAndDontSave);
  }
  DebugDraw::ResetInstance();
  world.DestroyImmediate(*world.FindNode("Settings"));
  {
    // No settings node is left, so the shaders are looked up by name. Registering just the
    // depth-test one exercises the lookup and the fallback side by side.
    auto zTest = engine::ShaderRegistry::Register(DebugDraw::kZTestShader);
    EXPECT_EQ(DebugDraw::Instance().GetMaterialZTest()->GetShader(), zTest);
    // A shader the registry lacks falls back to the plain diffuse one.
    EXPECT_EQ(DebugDraw::Instance().GetMaterialNoZTest()->GetShader(), engine::Shader::PlainDiffuse());
    // Materials are chosen once.
    DebugDraw::Instance().InitRenderers();
    EXPECT_EQ(DebugDraw::Instance().GetMaterialZTest()->GetShader(), zTest);
  }
}

}  // namespace
}  // namespace toolkit
