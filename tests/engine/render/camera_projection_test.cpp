/*
 * Checks a camera's projection both ways, from viewport or screen points to rays and from world
 * points back to the screen, against values worked out by hand from the field of view and aspect.
 * It also covers the camera's defaults and its replacement shader, and the shader values and
 * keywords shared by the whole program. That shared state outlives a single test, so the tests
 * that touch it reset it themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "../glm_matchers.h"
#include "../recorder.h"

namespace engine::testing {
namespace {

// The camera node is made anew for each test and starts at the defaults, which the expected
// numbers rely on: 60 degrees of view and a near plane at 0.3.
struct CameraProjectionTest : EngineFixture, ::testing::Test {
  Camera* camera = world.CreateNode("Camera")->AddComponent<Camera>();
  // With the default 60 degrees, tan(30) = 1 / sqrt(3).
  const float tanHalf = 1.f / std::sqrt(3.f);
};

TEST_F(CameraProjectionTest, TheDefaultsAreAPerspectiveOverTheScreen) {
  EXPECT_EQ(camera->fieldOfView, 60.f);
  EXPECT_EQ(camera->nearClipPlane, 0.3f);
  EXPECT_EQ(camera->farClipPlane, 1000.f);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
  EXPECT_FLOAT_EQ(camera->GetAspect(), 1280.f / 720.f);
  // No aspect has been set on the camera yet, so resizing the screen changes the answer to 600 /
  // 800 = 0.75. After SetAspect the given value wins.
  engine.GetScreen().SetSize(600, 800);
  EXPECT_FLOAT_EQ(camera->GetAspect(), 0.75f) << "the screen's, read when asked";
  camera->SetAspect(2.f);
  EXPECT_FLOAT_EQ(camera->GetAspect(), 2.f);
  for (float d : camera->layerCullDistances) EXPECT_EQ(d, 0.f);
}

TEST_F(CameraProjectionTest, ViewportRaysStartOnTheNearPlaneThroughTheFrustum) {
  camera->SetAspect(2.f);
  struct Case {
    const char* label;
    glm::vec3 viewport;
    glm::vec3 ahead;  // the point one unit ahead in the camera's frame
  };
  // A viewport coordinate v maps to 2v - 1 across the frustum, scaled by tanHalf upwards and by
  // aspect times tanHalf sideways. For "a quarter along", x is (0.5 - 1) * 2 * tanHalf = -tanHalf
  // and y is (1.5 - 1) * tanHalf.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f, 0.f}, {0.f, 0.f, 1.f}},
      {"top right", {1.f, 1.f, 0.f}, {2.f * tanHalf, tanHalf, 1.f}},
      {"bottom left", {0.f, 0.f, 0.f}, {-2.f * tanHalf, -tanHalf, 1.f}},
      {"a quarter along", {0.25f, 0.75f, 0.f}, {-tanHalf, 0.5f * tanHalf, 1.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Ray ray = camera->ViewportPointToRay(c.viewport);
    // The point ahead has depth 1, so multiplying it by the near distance 0.3 puts it on the near
    // plane. The origin is therefore not the camera's own position.
    EXPECT_THAT(ray.origin, Near(c.ahead * 0.3f));
    EXPECT_THAT(ray.direction, Near(Normalized(c.ahead)));
  }
  // Turned and moved: the same rays in the world.
  camera->GetTransform().SetPosition({10.f, 5.f, 0.f});
  // A quarter turn about y sends forward (+z) to +x and right (+x) to -z, so the local direction
  // (2 * tanHalf, 0, 1) becomes (1, 0, -2 * tanHalf).
  camera->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
  const Ray turned = camera->ViewportPointToRay({1.f, 0.5f, 0.f});
  EXPECT_THAT(turned.direction, Near(Normalized(glm::vec3(1.f, 0.f, -2.f * tanHalf))));
  EXPECT_THAT(turned.origin, Near(glm::vec3(10.f, 5.f, 0.f) + glm::vec3(1.f, 0.f, -2.f * tanHalf) * 0.3f));
}

TEST_F(CameraProjectionTest, WorldPointsProjectBackOntoTheirRays) {
  camera->GetTransform().SetPosition({1.f, 12.f, -7.f});
  camera->GetTransform().SetEulerAngles({35.f, 20.f, 0.f});
  // The round trip holds for points anywhere in front of a tilted camera: the ray through a
  // point's screen position must point at that point.
  for (const glm::vec3 point : {glm::vec3(0.f, 0.f, 0.f), glm::vec3(4.f, 1.f, 3.f), glm::vec3(-6.f, 0.5f, 9.f)}) {
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    const Ray ray = camera->ScreenPointToRay(screen);
    const glm::vec3 toPoint = point - ray.origin;
    EXPECT_THAT(Normalized(toPoint), Near(ray.direction));
    // z is the depth along the camera's forward.
    EXPECT_NEAR(screen.z, glm::dot(point - camera->GetTransform().GetPosition(), camera->GetTransform().Forward()),
                1e-3f);
  }
  // Back to the origin without rotation, so that the next results can be worked out by hand.
  camera->GetTransform().SetPosition({0.f, 0.f, 0.f});
  camera->GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  // Straight ahead is the screen's centre, in pixels.
  EXPECT_THAT(camera->WorldToScreenPoint({0.f, 0.f, 5.f}), Near(glm::vec3(640.f, 360.f, 5.f)));
  // At depth 5 the top edge of the view lies at 5 * tanHalf, which is viewport y = 1, while x
  // stays at the middle.
  EXPECT_THAT(camera->WorldToViewportPoint({0.f, 5.f * tanHalf, 5.f}), Near(glm::vec3(0.5f, 1.f, 5.f)));
}

TEST_F(CameraProjectionTest, AReplacementShaderIsKeptWithItsTag) {
  auto outline = ShaderRegistry::Register("Custom/PlayerOutline");
  camera->SetReplacementShader(outline, "PlayerOutline");
  EXPECT_EQ(camera->GetReplacementShader(), outline);
  EXPECT_EQ(camera->GetReplacementTag(), "PlayerOutline");
  camera->ResetReplacementShader();
  EXPECT_EQ(camera->GetReplacementShader(), nullptr);
  EXPECT_EQ(camera->GetReplacementTag(), "");
  // Registered shaders are shared beyond this fixture, so the registry is emptied for the tests
  // that follow.
  ShaderRegistry::Reset();
}

TEST(ShaderGlobalsTest, GlobalValuesAndKeywordsAreReadBack) {
  // Starts from a known state, since these values belong to no engine or camera and an earlier
  // test may have set some.
  Shader::ResetGlobals();
  // A missing float reads as 0, so only HasGlobal can tell "never set" from "set to zero".
  EXPECT_EQ(Shader::GetGlobalFloat("_ShadowStrength"), 0.f);
  EXPECT_FALSE(Shader::HasGlobal("_ShadowStrength"));
  Shader::SetGlobalFloat("_ShadowStrength", 0.8f);
  Shader::SetGlobalColor("_Wind", Color{0.1f, 0.2f, 0.3f, 0.07f});
  Shader::SetGlobalVector("_Offset", glm::vec4(1.f, 2.f, 3.f, 4.f));
  EXPECT_EQ(Shader::GetGlobalFloat("_ShadowStrength"), 0.8f);
  EXPECT_EQ(Shader::GetGlobalColor("_Wind"), (Color{0.1f, 0.2f, 0.3f, 0.07f}));
  EXPECT_EQ(Shader::GetGlobalVector("_Wind"), glm::vec4(0.1f, 0.2f, 0.3f, 0.07f)) << "one name, four numbers";
  EXPECT_EQ(Shader::GetGlobalColor("_Offset"), (Color{1.f, 2.f, 3.f, 4.f}));
  EXPECT_FALSE(Shader::IsKeywordEnabled("LIGHTMAP_NIGHT"));
  Shader::EnableKeyword("LIGHTMAP_NIGHT");
  // Enabling twice and disabling once leaves the keyword off: it is a switch, not a counter.
  Shader::EnableKeyword("LIGHTMAP_NIGHT");
  EXPECT_TRUE(Shader::IsKeywordEnabled("LIGHTMAP_NIGHT"));
  Shader::DisableKeyword("LIGHTMAP_NIGHT");
  EXPECT_FALSE(Shader::IsKeywordEnabled("LIGHTMAP_NIGHT"));
  Shader::ResetGlobals();
  EXPECT_FALSE(Shader::HasGlobal("_Wind"));
}

}  // namespace
}  // namespace engine::testing
