/*
 * Checks three kinds of debug drawing: immediate vertex batches, timed debug lines and gizmo
 * lines. Each test issues draw calls, reads back what was recorded, then steps the engine to see
 * when it goes away. Batches and gizmo lines last one frame, debug lines last as long as their
 * game time allows. The last test makes the calls with no engine alive and expects nothing to be
 * recorded.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/render/debug_lines.h"
#include "engine/render/gl_immediate.h"
#include "engine/material.h"
#include "engine/recorder.h"

namespace engine::testing {
namespace {

// Steps here reach 0.8 seconds, more than the normal cap on a frame's game time, so the long-frame
// fixture is needed for exact expiry times.
struct DebugOutputTest : LongFrameEngineFixture, ::testing::Test {};

TEST_F(DebugOutputTest, TheImmediateBatchRecordsVerticesColoursSpaceAndMaterialForOneFrame) {
  auto material = Material::Create(nullptr, "Lines");
  // Set before Begin, because a batch reports the material that was in force for it.
  material->SetPass(0);
  GlImmediate::PushMatrix();
  GlImmediate::Begin(GlMode::Lines);
  GlImmediate::SetColor(colors::kRed);
  GlImmediate::Vertex({0.f, 0.f, 0.f});
  GlImmediate::Vertex({1.f, 0.f, 0.f});
  GlImmediate::End();
  // The pushed matrix is replaced by pixel space until the pop, so only the middle batch is in
  // pixels.
  GlImmediate::LoadPixelMatrix();
  GlImmediate::Begin(GlMode::Triangles);
  GlImmediate::Vertex({1.f, 2.f, 0.f});
  GlImmediate::End();
  GlImmediate::PopMatrix();
  // A Begin and End pair without vertices still leaves a batch, which makes the restored space
  // observable.
  GlImmediate::Begin(GlMode::Lines);
  GlImmediate::End();

  const auto batches = GlImmediate::Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].mode, GlMode::Lines);
  EXPECT_EQ(batches[0].material, "Lines");
  EXPECT_FALSE(batches[0].pixelSpace);
  EXPECT_EQ(batches[0].vertices,
            (std::vector<GlVertex>{{{0.f, 0.f, 0.f}, colors::kRed}, {{1.f, 0.f, 0.f}, colors::kRed}}));
  EXPECT_EQ(batches[1].mode, GlMode::Triangles);
  EXPECT_TRUE(batches[1].pixelSpace);
  // The pop restored the world matrix.
  EXPECT_FALSE(batches[2].pixelSpace);

  engine.Step(0.1f);
  EXPECT_TRUE(GlImmediate::Batches().empty());
}

TEST_F(DebugOutputTest, MisuseOfTheBatchIsReported) {
  LogCapture log;
  // A vertex outside Begin, an End without Begin and a Pop without Push each log one error and
  // record nothing.
  GlImmediate::Vertex({0.f, 0.f, 0.f});
  GlImmediate::End();
  GlImmediate::PopMatrix();
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(GlImmediate::Batches().empty());
}

TEST_F(DebugOutputTest, DebugLinesExpireByGameTime) {
  engine.Step(0.5f);
  // Drawn at game time 0.5 with a duration of 1, so it expires at 1.5.
  DebugLines::DrawLine({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, colors::kGreen, 1.f, false);
  DebugLines::DrawLine({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, colors::kWhite, 0.f);
  ASSERT_EQ(DebugLines::Visible().size(), 2u);
  EXPECT_EQ(DebugLines::Visible()[0].color, colors::kGreen);
  EXPECT_FALSE(DebugLines::Visible()[0].depthTest);

  // A zero duration lasts the frame it was drawn in.
  engine.Step(0.5f);
  ASSERT_EQ(DebugLines::Visible().size(), 1u);
  EXPECT_EQ(DebugLines::Visible()[0].end, glm::vec3(1.f, 0.f, 0.f));

  // Slowed game time keeps the line longer.
  engine.SetTimeScale(0.5f);
  // At half speed 0.8 seconds add 0.4: game time goes from 1.0 to 1.4 and the line stays. The next
  // 0.2 add 0.1 and reach 1.5, where it ends.
  engine.Step(0.8f);
  EXPECT_EQ(DebugLines::Visible().size(), 1u);
  engine.Step(0.2f);
  EXPECT_TRUE(DebugLines::Visible().empty());
}

TEST_F(DebugOutputTest, GizmoLinesDrawOnlyWhileGizmoDrawingIsOn) {
  // The colour is kept even while drawing is off; only the line itself is dropped.
  Gizmos::SetColor(colors::kBlue);
  Gizmos::DrawLine({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  EXPECT_TRUE(Gizmos::Lines().empty());
  EXPECT_EQ(Gizmos::GetColor(), colors::kBlue);

  Gizmos::SetDrawing(true);
  Gizmos::DrawLine({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  EXPECT_EQ(Gizmos::Lines(), (std::vector<GizmoLine>{{{0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, colors::kBlue}}));
  engine.Step(0.1f);
  EXPECT_TRUE(Gizmos::Lines().empty());
}

TEST(DebugOutputWithoutEngineTest, CallsWithoutAnEngineAreIgnored) {
  DebugLines::DrawLine({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
  GlImmediate::Begin(GlMode::Lines);
  GlImmediate::Vertex({0.f, 0.f, 0.f});
  GlImmediate::End();
  EXPECT_TRUE(DebugLines::Visible().empty());
  EXPECT_TRUE(GlImmediate::Batches().empty());
}

}  // namespace
}  // namespace engine::testing
