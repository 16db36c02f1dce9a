// The walking heroine on a small ground: the packaged heroine controller, a 20 x 20 navigation mesh in area 1
// with a wall across it, and character control steering her from the touch panel's presses.

#include "world/player_agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/scenes/prefabs_provider.h"
#include "core/di/scene_object_builder.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/camera.h"
#include "engine/render/layers.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "engine/world.h"
#include "world/animation_ruler.h"
#include "world/character_control.h"
#include "world/game_input_mediator.h"
#include "world/scene_components.h"
#include "../engine/glm_matchers.h"
#include "../engine/recorder.h"
#include "fake_scene_manager.h"

namespace world {
namespace {

// At this frame length one walking step is 2.5 / 30, about 0.083 units; the wall test measures her
// stopping distance in such steps.
constexpr float kAgentFrame = 1.f / 30.f;
constexpr float kWalkSpeed = 2.5f;

// Joins the packaged heroine controller, the navigation mesh and CharacterControl in one world.
// Tests place a heroine with Heroine(), raise presses on the panel and let time pass with
// Frames(); no test moves her by setting her position.
struct PlayerAgentTest : engine::testing::EngineFixture, ::testing::Test {
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  core::di::SceneObjectBuilder container;
  std::shared_ptr<testing::FakeSceneManager> scenes = std::make_shared<testing::FakeSceneManager>();
  engine::Node* camera = world.CreateNode("Main Camera");
  std::shared_ptr<CharacterControl> control;
  std::shared_ptr<GameInputMediator> panel;
  engine::nav::NavMeshSurface* ground = nullptr;

  PlayerAgentTest() {
    world::RegisterSceneComponents();
    engine::LayerTable::LoadFromResources();
    camera->AddComponent<engine::Camera>();
    // A yaw of 90 degrees turns the camera's right side to -Z, so a press right of centre sends
    // her towards the wall unless a test turns the camera back.
    camera->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
    engine::Node* singletons = world.CreateNode("Singletones");
    {
      engine::LogCapture quiet;
      world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    }
    container.RegisterSceneObject<engine::Camera>("Main Camera");
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    container.RegisterInstance<app::ISceneManager>(scenes);
    container.RegisterSingleton<GameInputMediator>();
    container.RegisterSingleton<CharacterControl>();
    {
      engine::LogCapture quiet;
      control = container.Resolve<CharacterControl>();
    }
    // The panel is a singleton, so this is the instance CharacterControl listens to, and a press
    // raised on it reaches the registered heroine.
    panel = container.Resolve<GameInputMediator>();
    ground = Ground(1);
    // A wall 1 thick across the ground, its near face at z = -4.5.
    auto* wall = world.CreateNode("Wall")->AddComponent<engine::nav::NavMeshObstacle>();
    wall->GetTransform().SetPosition({0.f, 1.f, -5.f});
    // 30 units wide on a ground of 20, so there is no way round its ends.
    wall->size = {30.f, 2.f, 1.f};
    scenes->Complete(app::Teleport::TELEPORT_BUSSTOP);
  }
  ~PlayerAgentTest() override { engine::LayerTable::Reset(); }

  engine::nav::NavMeshSurface* Ground(int area) {
    auto* surface = world.CreateNode("Ground")->AddComponent<engine::nav::NavMeshSurface>();
    // Two triangles share the diagonal from (-10, -10) to (10, 10). The corners are ordered so
    // that the cross product of the edges points up.
    surface->vertices = {{-10.f, 0.f, -10.f}, {-10.f, 0.f, 10.f}, {10.f, 0.f, 10.f}, {10.f, 0.f, -10.f}};
    surface->indices = {0, 1, 2, 0, 2, 3};
    surface->area = area;
    return surface;
  }
  // A heroine at the position, facing the yaw; the animator on her own node, on a child with a ruler, on a
  // child without one, or none.
  enum class Layout { Own, ChildWithRuler, ChildWithoutRuler, NoAnimator };
  // The agent joins the node before the animator does, so it cannot depend on finding one while it
  // is being added. She is then registered with the control, and one frame runs before the test
  // gets her.
  PlayerAgent* Heroine(glm::vec3 position, float yaw, Layout layout = Layout::Own) {
    engine::Node* node = world.CreateNode("Heroine");
    node->GetTransform().SetPosition(position);
    node->GetTransform().SetEulerAngles({0.f, yaw, 0.f});
    auto* agent = node->AddComponent<PlayerAgent>();
    auto controller = engine::AnimatorController::Load("Animation/Heroine");
    if (layout == Layout::Own) node->AddComponent<engine::Animator>(controller);
    if (layout == Layout::ChildWithRuler || layout == Layout::ChildWithoutRuler) {
      engine::Node* model = world.CreateNode("Model", node);
      model->AddComponent<engine::Animator>(controller);
      if (layout == Layout::ChildWithRuler) model->AddComponent<AnimationRuler>();
    }
    control->Register(engine::Ref<PlayerAgent>::FromThis(agent));
    engine.Step(kAgentFrame);
    return agent;
  }
  // Needs a layout with an animator; there is no null check.
  float Parameter(PlayerAgent* agent, const char* name) { return agent->GetAnimator()->GetFloat(name); }
  // Rounds to whole frames: a division that gives 3.9999 still runs 4 frames, where a plain cast
  // would run 3.
  void Frames(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kAgentFrame)), kAgentFrame); }
};

TEST_F(PlayerAgentTest, WithTheCameraTurnedNinetyAPressRightOfCentreWalksHerAlongMinusZ) {
  PlayerAgent* agent = Heroine({0.f, 0.f, 3.f}, 180.f);
  // 0.75 lies right of the centre at 0.5 and the height is exactly central, so the direction has
  // no forward part. She already faces 180 degrees, which is -Z, and needs no turn before walking.
  panel->OnPressDown().Raise({0.75f, 0.5f});
  EXPECT_THAT(agent->MoveTargetVector(), engine::testing::Near(glm::vec3(0.f, 0.f, -1.f)));
  Frames(1.f);
  EXPECT_EQ(Parameter(agent, PlayerAgent::kForward), 1.f);
  const glm::vec3 walked = agent->CurrentWorldPosition();
  EXPECT_NEAR(walked.x, 0.f, 1e-3f);
  // A second at 2.5 m/s, less the blend into the walk.
  EXPECT_LT(walked.z, 3.f - 2.f);
  EXPECT_GT(walked.z, 3.f - kWalkSpeed - 1e-3f);

  panel->OnPressUp().Raise({0.75f, 0.5f});
  Frames(1.f);
  EXPECT_EQ(Parameter(agent, PlayerAgent::kForward), 0.f);
  EXPECT_NEAR(agent->GetTransform().GetEulerAngles().y, 180.f, 1e-2f) << "she keeps facing her last direction";
  const glm::vec3 stopped = agent->CurrentWorldPosition();
  // The first second after the release covers the blend out of the walk. From then on the position
  // must be exactly equal, so even a slow drift fails.
  Frames(0.5f);
  EXPECT_EQ(agent->CurrentWorldPosition(), stopped);
}

TEST_F(PlayerAgentTest, DuringATurnInPlaceTheLockableAngleKeepsItsEntryValue) {
  // The identity rotation points the camera's right side to +X, which is 90 degrees from her
  // heading of 0.
  camera->GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  PlayerAgent* agent = Heroine({0.f, 0.f, 3.f}, 0.f);
  // A quarter turn to her right: more than 60 degrees, so she turns on the spot first.
  panel->OnPressDown().Raise({0.75f, 0.5f});
  // Four frames, about 0.13 s, fall inside the turn. The lockable angle must still read exactly 90
  // while the other one shrinks as she turns; a second later the turn is over and both agree
  // again.
  Frames(4 * kAgentFrame);
  EXPECT_FALSE(agent->CanUpdateAngle());
  EXPECT_EQ(Parameter(agent, PlayerAgent::kLockableAngle), 90.f);
  EXPECT_LT(Parameter(agent, PlayerAgent::kNonLockableAngle), 90.f - 1.f) << "the turn is under way";
  EXPECT_EQ(agent->NonLockableAngle(), Parameter(agent, PlayerAgent::kNonLockableAngle));
  Frames(1.f);
  EXPECT_TRUE(agent->CanUpdateAngle());
  EXPECT_EQ(agent->LockableAngle(), agent->NonLockableAngle());
}

TEST_F(PlayerAgentTest, OutsideRotationModeTheScriptNeverTurnsHer) {
  PlayerAgent* agent = Heroine({0.f, 0.f, 3.f}, 0.f);
  // Thirty degrees off while standing: too little for a turn state, and Idle leaves the turning to the root.
  agent->MoveDirection({0.5f, 0.8660254f});
  Frames(1.f);
  EXPECT_NEAR(agent->GetTransform().GetEulerAngles().y, 0.f, 1e-3f);
  EXPECT_FALSE(agent->RotateTransform());
  // The direction (sin 30, cos 30) is a heading of 30 degrees. The angle stays at the full 30
  // because she has not turned at all.
  EXPECT_NEAR(agent->NonLockableAngle(), 30.f, 1e-3f);
}

TEST_F(PlayerAgentTest, WalkingIntoTheWallLeavesHerAFifthOfAStepFromItsEdge) {
  PlayerAgent* agent = Heroine({2.f, 0.f, -2.f}, 180.f);
  panel->OnPressDown().Raise({0.75f, 0.5f});
  Frames(3.f);
  const float step = kWalkSpeed * kAgentFrame;
  const glm::vec3 position = agent->CurrentWorldPosition();
  // A step is about 0.0833, a fifth of it 0.0167, so she ends near z = -4.483. The way from -2 to
  // the edge takes about a second, which leaves the rest of the three for pushing against it.
  EXPECT_NEAR(position.z, -4.5f + 0.2f * step, 1e-3f);
  EXPECT_NEAR(position.x, 2.f, 1e-3f);
  // The stored step keeps the edge itself, without the fifth of a step, and its normal points back
  // at her.
  EXPECT_NEAR(agent->Step().cache.z, -4.5f, 1e-3f);
  EXPECT_THAT(agent->Step().normal, engine::testing::Near(glm::vec3(0.f, 0.f, 1.f)));
  EXPECT_TRUE(engine::nav::NavMesh::SamplePosition(position, 0.05f, engine::nav::NavMesh::kAllAreas));
  Frames(1.f);
  EXPECT_NEAR(agent->CurrentWorldPosition().z, -4.5f + 0.2f * step, 1e-3f) << "she stands at the edge";
}

TEST_F(PlayerAgentTest, GroundBakedInAreaZeroIsOutsideTheNavigationMaskAndSheStands) {
  // The agent's mask is the index of the layer "Navigation", 6, taken as a mask: areas 1 and 2 only.
  ground->area = 0;
  // The surface was already enabled with area 1; switching it off and on makes the new area take
  // effect.
  ground->SetEnabled(false);
  ground->SetEnabled(true);
  PlayerAgent* agent = Heroine({0.f, 0.f, 3.f}, 180.f);
  panel->OnPressDown().Raise({0.75f, 0.5f});
  Frames(1.f);
  EXPECT_EQ(agent->CurrentWorldPosition(), glm::vec3(0.f, 0.f, 3.f));
  // The press still reaches the animator and plays the walk; only the movement is refused, because
  // no ground fits her mask.
  EXPECT_EQ(Parameter(agent, PlayerAgent::kForward), 1.f);
}

TEST_F(PlayerAgentTest, TheRootMotionStepTakesTheAnimatorsLayout) {
  struct Case {
    const char* label;
    Layout layout;
    bool walks;
    const char* warning;
  };
  const Case cases[] = {
      {"animator on her node", Layout::Own, true, nullptr},
      {"animator on a child with a ruler", Layout::ChildWithRuler, true, nullptr},
      {"animator on a child, no ruler", Layout::ChildWithoutRuler, false,
       "[PlayerAgent] Heroine has no AnimationRuler; root motion is not applied"},
      {"no animator", Layout::NoAnimator, false, "[PlayerAgent] Heroine has no Animator; she does not move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh capture for each case, opened before she is created, so a warning from her first
    // frame is counted and none carries over.
    engine::LogCapture log;
    PlayerAgent* agent = Heroine({0.f, 0.f, 3.f}, 180.f, c.layout);
    panel->OnPressDown().Raise({0.75f, 0.5f});
    Frames(1.f);
    // A walking heroine gets from z = 3 to below 1 in this second, so 2 separates walking from
    // standing clearly.
    EXPECT_EQ(agent->CurrentWorldPosition().z < 2.f, c.walks);
    std::size_t matching = 0;
    for (const auto& line : log.Messages(engine::LogLevel::Warning))
      if (c.warning && line == c.warning) ++matching;
    // The warning must appear exactly once although some thirty frames have run; cases without an
    // expected text count 0.
    EXPECT_EQ(matching, c.warning ? 1u : 0u);
    // Ends the press before she is removed, so the next case's heroine does not start with a
    // direction still held.
    panel->OnPressUp().Raise({0.75f, 0.5f});
    engine::DestroyImmediate(&agent->GetNode());
  }
}

TEST_F(PlayerAgentTest, CameraYawAndTheObjectGone) {
  PlayerAgent* agent = Heroine({0.f, 0.f, 3.f}, 0.f);
  EXPECT_NEAR(agent->CameraYRotation(), 90.f, 1e-3f);
  engine::Node* other = world.CreateNode("Other");
  other->GetTransform().SetEulerAngles({0.f, 200.f, 0.f});
  agent->_camera = engine::Ref<engine::Camera>::FromThis(other->AddComponent<engine::Camera>());
  // The yaw comes back as 200, not wrapped to -160.
  EXPECT_NEAR(agent->CameraYRotation(), 200.f, 1e-3f);
  auto handle = engine::Ref<PlayerAgent>::FromThis(agent);
  // No frame runs after Destroy, so the raw pointer is still used below while the handle already
  // reads as empty. Reading the position then gives zero, and setting it must be harmless.
  engine::Destroy(&agent->GetNode());
  EXPECT_EQ(agent->CurrentWorldPosition(), glm::vec3(0.f));
  agent->CurrentWorldPosition({5.f, 5.f, 5.f});
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace world
