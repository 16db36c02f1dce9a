// The camera's outline, the heroine's shadow, the tappable camera move and the ray pick.

#include <gtest/gtest.h>

#include <memory>

#include "core/di/scene_object_builder.h"
#include "engine/colliders.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/layers.h"
#include "engine/render/shader.h"
#include "engine/render/shadow_projector.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "world/action_tap_processor.h"
#include "world/camera_outline_effect.h"
#include "world/camera_shadow_projector.h"
#include "world/camera_utils.h"
#include "world/change_camera_in_volume.h"
#include "world/character_control.h"
#include "world/day_light_controller.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"

namespace world {
namespace {

using engine::testing::Near;

// Gives each test a main camera that the container can resolve by its node name, in a world of its
// own.
struct CameraEffectsTest : engine::testing::EngineFixture, ::testing::Test {
  core::di::SceneObjectBuilder container;
  engine::Node* cameraNode = world.CreateNode("Main Camera");
  engine::Camera* camera = cameraNode->AddComponent<engine::Camera>();

  CameraEffectsTest() { container.RegisterSceneObject<engine::Camera>("Main Camera"); }
  ~CameraEffectsTest() override {
    // Shaders and layer names live in static tables shared by the whole process. Without the
    // resets, the shader registered by one test could still be found by the test that needs it
    // absent.
    engine::ShaderRegistry::Reset();
    engine::LayerTable::Reset();
  }
};

TEST_F(CameraEffectsTest, TheOutlineCameraDrawsLayerTenOverTheHostWithTheOutlineShader) {
  // Registered before the effect is added, because the effect looks the shader up while it is
  // being attached.
  auto outlineShader = engine::ShaderRegistry::Register("Custom/PlayerOutline");
  camera->nearClipPlane = 1.f;
  camera->fieldOfView = 45.f;
  auto* effect = cameraNode->AddComponent<CameraOutlineEffect>();
  engine::Camera* outline = effect->OutlineCamera();
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->GetNode().IsChildOf(*cameraNode));
  // The host started at 1, so the effect changes its host too, and the copy has the same near
  // plane. The field of view of 45 is carried over unchanged.
  EXPECT_EQ(camera->nearClipPlane, 0.3f);
  EXPECT_EQ(outline->nearClipPlane, 0.3f) << "a copy of the host";
  EXPECT_EQ(outline->fieldOfView, 45.f);
  // 1024 is 1 << 10, the mask of layer ten alone. Clearing nothing keeps what the host has already
  // drawn.
  EXPECT_EQ(outline->cullingMask, 1024);
  EXPECT_EQ(outline->clearFlags, engine::CameraClearFlags::Nothing);
  EXPECT_EQ(outline->depth, 0.f);
  EXPECT_EQ(outline->GetReplacementShader(), outlineShader);
  EXPECT_EQ(outline->GetReplacementTag(), "PlayerOutline");
  // The node's address is taken while the effect still exists, since the effect cannot be asked
  // for it after the next line.
  engine::Node* child = &outline->GetNode();
  engine::DestroyImmediate(effect);
  EXPECT_FALSE(engine::IsAlive(child)) << "the outline camera goes at once";
}

TEST_F(CameraEffectsTest, WithoutTheOutlineShaderTheCopyIsMadeWithAWarningAndNoReplacement) {
  engine::LogCapture log;
  auto* effect = cameraNode->AddComponent<CameraOutlineEffect>();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  ASSERT_NE(effect->OutlineCamera(), nullptr);
  EXPECT_EQ(effect->OutlineCamera()->GetReplacementShader(), nullptr);
}

TEST_F(CameraEffectsTest, TheShadowStandsAtTheHeroineAndUsesTheNightShadowAtNightOnly) {
  // The projectors' mask is built from this layer name, so the name is set before they start:
  // index 12 gives 1 << 12, or 4096.
  engine::LayerTable::SetLayerName(12, "Player_LP");
  auto day = std::make_shared<DayLightController>();
  auto control = std::make_shared<CharacterControl>();
  container.RegisterInstance(day);
  container.RegisterInstance(control);
  engine::Node* heroine = world.CreateNode("Heroine");
  heroine->GetTransform().SetPosition({3.f, 0.f, -2.f});
  {
    engine::LogCapture quiet;
    control->Register(engine::Ref<PlayerAgent>::FromThis(heroine->AddComponent<PlayerAgent>()));
  }
  // Set before the projector exists, so the first choice of shadow has to come from the current
  // cycle and not from a change event.
  day->SetLichtCycle(app::LightCycle::Evening);
  engine::Node* root = world.CreateNode("ShadowProjector");
  engine::Node* dayShadow = world.CreateNode("DayShadow", root);
  engine::Node* nightShadow = world.CreateNode("NightShadow", root);
  dayShadow->AddComponent<engine::ShadowProjector>();
  nightShadow->AddComponent<engine::ShadowProjector>();
  auto projector = std::make_shared<CameraShadowProjector>();
  // Both references are filled in before the component is attached to its node.
  projector->_dayShadow = engine::Ref<engine::Node>::FromThis(dayShadow);
  projector->_nightShadow = engine::Ref<engine::Node>::FromThis(nightShadow);
  root->AddComponent(projector);
  // A downward tilt that following the heroine must keep: the step below moves the root from the
  // origin to her position, and its angles are read afterwards.
  root->GetTransform().SetEulerAngles({90.f, 0.f, 0.f});
  engine.Step(0.1f);
  EXPECT_EQ(dayShadow->GetComponent<engine::ShadowProjector>()->cullingMask, 1 << 12);
  EXPECT_EQ(nightShadow->GetComponent<engine::ShadowProjector>()->cullingMask, 1 << 12);
  EXPECT_TRUE(dayShadow->ActiveSelf()) << "evening keeps the day shadow";
  EXPECT_FALSE(nightShadow->ActiveSelf());
  EXPECT_THAT(root->GetTransform().GetPosition(), Near(glm::vec3(3.f, 0.f, -2.f)));
  EXPECT_NEAR(root->GetTransform().GetEulerAngles().x, 90.f, 1e-3f) << "the rotation is left alone";
  // No frame is stepped between the change and the checks, so the switch has to happen within the
  // call itself.
  day->SetLichtCycle(app::LightCycle::Night);
  EXPECT_FALSE(dayShadow->ActiveSelf());
  EXPECT_TRUE(nightShadow->ActiveSelf());
  day->SetLichtCycle(app::LightCycle::Morning);
  EXPECT_TRUE(dayShadow->ActiveSelf());
  engine::DestroyImmediate(root);
  // With the projector destroyed, this change must no longer reach it. Nothing is asserted; the
  // call just has to return normally.
  day->SetLichtCycle(app::LightCycle::Night) ;
}

// Follows one move from tap to end: the position runs linearly over 4 s from the origin to the
// view's (8, 4, 0), while the angles ease towards the view's and may lag behind at the end.
TEST_F(CameraEffectsTest, ATapOnTheVolumeMovesTheCameraInItsTimeAndEasesItsAngles) {
  engine::Node* volume = world.CreateNode("CameraVolume");
  engine::Node* tap = world.CreateNode("Tap", volume);
  auto* processor = tap->AddComponent<ActionTapProcessor>();
  engine::Node* view = world.CreateNode("View", volume);
  view->GetTransform().SetPosition({8.f, 4.f, 0.f});
  view->GetTransform().SetEulerAngles({30.f, 40.f, 0.f});
  auto change = std::make_shared<ChangeCameraInVolume>();
  change->_direction = engine::Ref<engine::Transform>::FromThis(&view->GetTransform());
  change->_tapProcessor = engine::Ref<ActionTapProcessor>::FromThis(processor);
  volume->AddComponent(change);
  // Half a second passes before the tap, so the move must be timed from the tap. Timed from the
  // engine's start, the first check would find x at 2.5 / 4 * 8 = 5 instead of 4.
  engine.Step(0.5f);
  processor->ProcessTap();
  EXPECT_TRUE(change->IsLerping());
  // Frames of a quarter second: a frame's game time is capped at a third of a second.
  engine.RunFrames(8, 0.25f);
  EXPECT_THAT(cameraNode->GetTransform().GetPosition(), Near(glm::vec3(4.f, 2.f, 0.f))) << "half way at 2 of 4 s";
  const glm::vec3 angles = cameraNode->GetTransform().GetEulerAngles();
  EXPECT_GT(angles.x, 0.f);
  EXPECT_LT(angles.x, 30.f) << "eased, not there yet";
  engine.RunFrames(8, 0.25f);
  EXPECT_THAT(cameraNode->GetTransform().GetPosition(), Near(glm::vec3(8.f, 4.f, 0.f)));
  EXPECT_FALSE(change->IsLerping()) << "t = 1 ends the move";
  EXPECT_LT(cameraNode->GetTransform().GetEulerAngles().x, 30.f - 1e-3f) << "the orientation is not forced";
  // Once the component is gone, a tap must not reach it.
  engine::DestroyImmediate(change.get());
  processor->ProcessTap();
  // Checks that the component removed its own handler: an empty list also rules out an entry that
  // is kept but does nothing.
  EXPECT_EQ(processor->OnTap.Handlers().size(), 0u);
}

// Picks through a ray of its own: straight down from above the point.
class DownwardRays final : public engine::Behaviour, public engine::IScreenRayProvider {
 public:
  engine::Ray ScreenPointToRay(const glm::vec3& screen) const override {
    return engine::Ray({screen.x, 50.f, screen.y}, {0.f, -1.f, 0.f});
  }
};

// The collider sits on the child and the tap processor on its parent, so a pick has to climb from
// the node it hit to find the scene object.
TEST_F(CameraEffectsTest, APickGivesTheSceneObjectOnTheColliderOrAboveAndTheHitPoint) {
  engine::Node* owner = world.CreateNode("Shop");
  auto* shop = owner->AddComponent<ActionTapProcessor>();
  engine::Node* part = world.CreateNode("Door", owner);
  part->GetTransform().SetPosition({0.f, 0.f, 20.f});
  // A cube of side 2 centred at z = 20 spans z from 19 to 21. The first ray runs along the
  // camera's forward axis and meets the near face at 19.
  part->AddComponent<engine::BoxCollider>()->size = glm::vec3(2.f);
  glm::vec3 hit(-1.f);
  EXPECT_EQ(CameraUtils::Pick(*camera, {640.f, 360.f}, -1, hit), shop);
  EXPECT_THAT(hit, Near(glm::vec3(0.f, 0.f, 19.f)));
  // The door is not on layer 3, so the mask filters it out. A miss also resets the hit point to
  // zero, so the earlier (0, 0, 19) does not linger.
  EXPECT_EQ(CameraUtils::Pick(*camera, {640.f, 360.f}, 1 << 3, hit), nullptr);
  EXPECT_EQ(hit, glm::vec3(0.f));
  // A perspective package's conversion wins over the camera's own.
  cameraNode->AddComponent<DownwardRays>();
  // Screen (0, 20) becomes a ray falling from (0, 50, 20), which meets the top face of the cube at
  // y = 1.
  EXPECT_EQ(CameraUtils::Pick(*camera, {0.f, 20.f}, -1, hit), shop);
  EXPECT_THAT(hit, Near(glm::vec3(0.f, 1.f, 20.f)));
  // The screen point that hit before now falls at x = 640, z = 360, far from the cube. This form
  // of the call takes no hit point.
  EXPECT_EQ(CameraUtils::Pick(*camera, {640.f, 360.f}, -1), nullptr);
}

}  // namespace
}  // namespace world
