// The attic camera's zoom and scroll on the main camera, over bounds the test lays out.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/scenes/prefabs_provider.h"
#include "core/di/scene_object_builder.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "world/camera_bounds.h"
#include "world/camera_scroll_controller.h"
#include "world/camera_zoom_controller.h"
#include "world/game_input_mediator.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace world {
namespace {

// Fifteen of these frames make half a second; the scroll's distance per frame is its velocity
// times this value.
constexpr float kFrame = 1.f / 30.f;

// Holds the container, the camera and the touch panel, but no bounds: a test creates those itself,
// before or after adding the controller, because both orders are supported. Zoom tests feed raw
// touches to the engine's input, scroll tests raise the panel's drag event. Both then step frames
// and read the camera's position.
struct CameraTouchTest : engine::testing::EngineFixture, ::testing::Test {
  core::di::SceneObjectBuilder container;
  engine::Node* cameraNode = world.CreateNode("Main Camera");
  engine::Camera* camera = cameraNode->AddComponent<engine::Camera>();
  std::shared_ptr<GameInputMediator> panel = std::make_shared<GameInputMediator>();

  CameraTouchTest() {
    // An aliasing pointer with an empty owner: the container can hand itself out without owning
    // itself. A normal shared_ptr would try to delete a member of this fixture.
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    // Looked up in the scene by node name, so the bounds may appear after this registration;
    // Bounds() has to use the same name.
    container.RegisterSceneObject<CameraBounds>("CameraBounds");
    container.RegisterInstance(panel);
    // Looking along -z, tilted down by 20 degrees.
    cameraNode->GetTransform().SetPosition({0.f, 4.f, 9.f});
    cameraNode->GetTransform().SetEulerAngles({20.f, 180.f, 0.f});
  }
  // The bounds' plane faces the camera: tilted by minus its pitch.
  CameraBounds* Bounds(float left, float right, float up, float down, float nearZ = 4.f, float farZ = 10.f) {
    engine::Node* node = world.CreateNode("CameraBounds");
    node->GetTransform().SetPosition({0.f, 2.f, 0.f});
    node->GetTransform().SetEulerAngles({-20.f, 0.f, 0.f});
    auto* bounds = node->AddComponent<CameraBounds>();
    // The camera's yaw of 180 degrees puts its left at +x, so proper bounds have left greater than
    // right, for example 10 and -10.
    bounds->_left = left;
    bounds->_right = right;
    bounds->_up = up;
    bounds->_down = down;
    bounds->_distance = {nearZ, farZ};
    // The vertical axis at x 0, z -40 that the scroll turns the camera towards.
    bounds->_axisOfRotation = {0.f, -40.f};
    return bounds;
  }
  float Z() const { return cameraNode->GetTransform().GetPosition().z; }
  engine::Input& Touches() { return engine.GetInput(); }
  // Queued touches are seen by the controllers only when a frame runs, so a test queues first and
  // steps after.
  void Step(int frames = 1) { engine.RunFrames(frames, kFrame); }
};

TEST_F(CameraTouchTest, BuiltUpInTheAddTheZoomPutsTheCameraHalfWay) {
  Bounds(10.f, -10.f, 6.f, -6.f);
  // The add itself places the camera: half way between 4 and 10 is 7, whatever the 9 from the
  // constructor was.
  auto* zoom = cameraNode->AddComponent<CameraZoomController>();
  EXPECT_EQ(zoom->GetCamera(), camera) << "taken before the build-up";
  EXPECT_FLOAT_EQ(Z(), 7.f);
  EXPECT_EQ(zoom->GetRelaxState(), RelaxState::Near);
  EXPECT_EQ(zoom->RelaxTarget(), 4.f);
  // Setting the state only changes which limit is the target: 4 for Near, 10 for Far.
  zoom->SetRelaxState(RelaxState::Far);
  EXPECT_EQ(zoom->RelaxTarget(), 10.f);
}

TEST_F(CameraTouchTest, ASpreadOfOneScreenHeightMovesTheFactorByThreeAndClampsAtNear) {
  Bounds(10.f, -10.f, 6.f, -6.f);
  auto* zoom = cameraNode->AddComponent<CameraZoomController>();
  Touches().QueueTouch(0, engine::TouchPhase::Began, {500.f, 360.f});
  Touches().QueueTouch(1, engine::TouchPhase::Began, {600.f, 360.f});
  // The first frame with two fingers only sets the spread to compare with, so the factor keeps its
  // 0.5.
  Step();
  EXPECT_FLOAT_EQ(zoom->LerpCameraPosition(), 0.5f);
  // The spread grows from 100 to 820 px, by 720, the screen height; a wider spread lowers the
  // factor, which means nearer.
  Touches().QueueTouch(1, engine::TouchPhase::Moved, {600.f + 720.f, 360.f});
  Step();
  EXPECT_FLOAT_EQ(zoom->LerpCameraPosition(), 0.5f - 3.f) << "stored without a clamp";
  EXPECT_FLOAT_EQ(Z(), 4.f);
  // Back by half a screen height: still 1 below zero, the camera stays at Near.
  Touches().QueueTouch(1, engine::TouchPhase::Moved, {600.f + 360.f, 360.f});
  Step();
  // The spread shrinks from 820 to 460 px: 360 / 720 * 3 = 1.5, and -2.5 + 1.5 = -1. A clamped
  // factor would have risen from 0 to 1.5 and sent the camera to Far.
  EXPECT_FLOAT_EQ(zoom->LerpCameraPosition(), -1.f);
  EXPECT_FLOAT_EQ(Z(), 4.f);
}

TEST_F(CameraTouchTest, LiftingTheSecondFingerCarriesTheLastStepOnShrinkingByPointEightyNine) {
  Bounds(10.f, -10.f, 6.f, -6.f);
  cameraNode->AddComponent<CameraZoomController>();
  Touches().QueueTouch(0, engine::TouchPhase::Began, {500.f, 360.f});
  Touches().QueueTouch(1, engine::TouchPhase::Began, {600.f, 360.f});
  Step();
  // 24 px of spread: the factor drops by 0.1, the camera moves 0.6 towards Near.
  Touches().QueueTouch(1, engine::TouchPhase::Moved, {624.f, 360.f});
  Step();
  // Factor 0.4 between 4 and 10: 4 + 0.4 * 6 = 6.4.
  EXPECT_NEAR(Z(), 6.4f, 1e-5f);
  engine::LogCapture log;
  Touches().QueueTouch(0, engine::TouchPhase::Ended, {500.f, 360.f});
  Touches().QueueTouch(1, engine::TouchPhase::Ended, {624.f, 360.f});
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "END!"));
  // Positions from the frame of the lift onwards; only the differences between neighbours matter.
  std::vector<float> z{Z()};
  for (int i = 0; i < 4; ++i) {
    Step();
    z.push_back(Z());
  }
  // The first free step is 0.6 * 0.89 = 0.534, the next about 0.475. Left running, the steps would
  // add up to 0.534 / 0.11, about 4.9, and the limit at 4 would cut them short, which is why only
  // four frames are compared.
  EXPECT_NEAR(z[1] - z[0], -0.6f * 0.89f, 1e-4f);
  for (std::size_t i = 2; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], 0.89f * (z[i - 1] - z[i - 2]), 1e-4f);
}

TEST_F(CameraTouchTest, ZoomFarTweensToTheFarLimitInHalfASecondAndEqualLimitsStayAtNear) {
  Bounds(10.f, -10.f, 6.f, -6.f);
  auto* zoom = cameraNode->AddComponent<CameraZoomController>();
  zoom->ZoomFar();
  Step(15);
  EXPECT_NEAR(Z(), 10.f, 1e-4f);
  // Both must be gone at once: the new bounds use the same node name, and a second zoom on the
  // same camera would compete with the first.
  engine::DestroyImmediate(zoom);
  engine::DestroyImmediate(world.FindNode("CameraBounds"));
  // Near and far both 5: the range is 0, so a factor computed as position within the range would
  // divide by zero.
  Bounds(10.f, -10.f, 6.f, -6.f, 5.f, 5.f);
  auto* flat = cameraNode->AddComponent<CameraZoomController>();
  EXPECT_FLOAT_EQ(Z(), 5.f);
  Touches().QueueTouch(0, engine::TouchPhase::Began, {500.f, 360.f});
  Touches().QueueTouch(1, engine::TouchPhase::Began, {600.f, 360.f});
  Step();
  EXPECT_EQ(flat->LerpCameraPosition(), 0.f) << "no division by zero";
  Touches().QueueTouch(1, engine::TouchPhase::Moved, {700.f, 360.f});
  Step();
  EXPECT_FLOAT_EQ(Z(), 5.f);
}

TEST_F(CameraTouchTest, WithoutBoundsTheZoomWarnsLeavesTheCameraAndWaits) {
  // Opened before the add, because the warning is written during it.
  engine::LogCapture log;
  cameraNode->AddComponent<CameraZoomController>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[CameraZoomController] No CameraBounds: the camera is not placed and waits for them"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_FLOAT_EQ(Z(), 9.f);
  Step(3);
  EXPECT_FLOAT_EQ(Z(), 9.f);
  // The camera is still at 9, past the far limit of 8, so the clamp alone moves it. It is not put
  // half way, which would be 6.
  Bounds(10.f, -10.f, 6.f, -6.f, 4.f, 8.f);
  Step();
  EXPECT_FLOAT_EQ(Z(), 8.f) << "found later, the clamp applies";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(CameraTouchTest, TheDefaultBoundsHoldTheViewCentredAndIgnoreHorizontalDrags) {
  // Left -1 and right 1 give a width of -1 - 1 = -2. A view is wider than that at any distance, so
  // there is no room to scroll and it is centred instead.
  CameraBounds* bounds = Bounds(-1.f, 1.f, 1.f, -1.f);
  EXPECT_EQ(bounds->Bounds().Width(), -2.f);
  // Starts 3 units off centre, so that the centring has something to correct.
  cameraNode->GetTransform().SetPosition({3.f, 4.f, 9.f});
  auto* scroll = cameraNode->AddComponent<CameraScrollController>();
  Step();
  for (int i = 0; i < 5; ++i) {
    panel->OnDrag().Raise({0.2f, 0.f}, {0.6f, 0.5f});
    Step();
    EXPECT_NEAR(scroll->Result().Center().x, 0.f, 1e-3f) << "centred on the bounds' x";
  }
  // The bounds' node is at y 2 with up and down equally far from it, so their middle is y 2.
  EXPECT_NEAR(scroll->Result().Center().y, 2.f, 1e-2f);
}

TEST_F(CameraTouchTest, ADragSlidesOnShrinkingByPointFiftyFiveAFrameAndTheViewStaysInside) {
  CameraBounds* bounds = Bounds(40.f, -40.f, 30.f, -30.f);
  auto* scroll = cameraNode->AddComponent<CameraScrollController>();
  Step();
  const float x0 = cameraNode->GetTransform().GetPosition().x;
  // The arguments are the delta and the new position: the finger went from 0.5 to 0.45, the two
  // points used below.
  panel->OnDrag().Raise({-0.05f, 0.f}, {0.45f, 0.5f});
  // The velocity: the world distance between the rays through the two points at 800 units.
  const glm::vec3 expected = camera->ViewportPointToRay({0.5f, 0.5f, 0.f}).GetPoint(800.f) -
                             camera->ViewportPointToRay({0.45f, 0.5f, 0.f}).GetPoint(800.f);
  // The velocity is set while the event is raised; no frame has run, so the camera still stands
  // where both rays were measured.
  EXPECT_THAT(scroll->Velocity(), engine::testing::Near(expected));
  std::vector<float> x{x0};
  for (int i = 0; i < 5; ++i) {
    Step();
    x.push_back(cameraNode->GetTransform().GetPosition().x);
  }
  // The factor applies before the first move: velocity * 0.55 / 30, then 0.55 of the previous step
  // in each later frame.
  EXPECT_NEAR(x[1] - x[0], expected.x * 0.55f * kFrame, 1e-3f);
  for (std::size_t i = 2; i < x.size(); ++i) EXPECT_NEAR(x[i] - x[i - 1], 0.55f * (x[i - 1] - x[i - 2]), 1e-3f);
  // Many drags the same way end at the bounds' edge: a further drag moves the camera no more, and the view is
  // inside the bounds where they are wider than it (else centred on them).
  for (int i = 0; i < 200; ++i) {
    panel->OnDrag().Raise({-0.05f, 0.f}, {0.45f, 0.5f});
    Step();
  }
  const float stuck = cameraNode->GetTransform().GetPosition().x;
  panel->OnDrag().Raise({-0.05f, 0.f}, {0.45f, 0.5f});
  Step();
  EXPECT_NEAR(cameraNode->GetTransform().GetPosition().x, stuck, 1e-2f);
  // Measures the view again from the camera's final place, so the result read below belongs to it.
  scroll->CalcFrustumWidth();
  const engine::ui::Rect rect = bounds->Bounds();
  const FrustumResult& view = scroll->Result();
  if (rect.Width() > glm::length(view.LeftByPlane() - view.RightByPlane())) {
    // With the camera turned by 180 degrees the view's left edge has the larger x; max and min
    // make the check independent of that.
    EXPECT_LE(std::max(view.LeftByPlane().x, view.RightByPlane().x), rect.XMax() + 1e-2f);
    EXPECT_GE(std::min(view.LeftByPlane().x, view.RightByPlane().x), rect.XMin() - 1e-2f);
  } else {
    EXPECT_NEAR(view.Center().x, rect.XMin() + rect.Width() / 2.f, 1e-2f);
  }
  // Re-aimed at the bounds' vertical axis.
  const glm::vec3 forward = cameraNode->GetTransform().Forward();
  // The flat cross product below is zero when the view direction and the way to the axis are
  // parallel in x and z; the height is left out.
  const glm::vec3 toAxis = glm::vec3(0.f, 0.f, -40.f) - cameraNode->GetTransform().GetPosition();
  EXPECT_NEAR(forward.x * toAxis.z - forward.z * toAxis.x, 0.f, 1e-3f);
}

TEST_F(CameraTouchTest, TheScrollWaitsForTheBoundsToBeLoaded) {
  auto* scroll = cameraNode->AddComponent<CameraScrollController>();
  engine::LogCapture log;
  Step(3);
  EXPECT_EQ(scroll->Bounds(), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "asked every frame without a word";
  CameraBounds* bounds = Bounds(40.f, -40.f, 30.f, -30.f);
  const glm::vec3 before = cameraNode->GetTransform().GetPosition();
  // The frame that finds the bounds does nothing more, so the position is compared exactly;
  // scrolling can begin with the next one.
  Step();
  EXPECT_EQ(scroll->Bounds(), bounds);
  EXPECT_EQ(cameraNode->GetTransform().GetPosition(), before) << "nothing else in the frame it finds them";
}

}  // namespace
}  // namespace world
