// One frame of the walking heroine on a bus stop whose ground is a fine grid (about 10,000 triangles): the touch
// panel's drag step, character control, the agent's angles and root motion on the navigation mesh, the camera's
// follower and fader over 100 scenery objects, the rain and the shadow. Beside it, the same engine's empty
// frame, the navigation queries of one root-motion step alone, and one tap cast among 2,000 colliders.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/definitions/project_settings_db.h"
#include "app/scenes/prefabs_provider.h"
#include "core/di/scene_object_builder.h"
#include "engine/colliders.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/render/camera.h"
#include "engine/render/layers.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/stand_in_components.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/game_components.h"
#include "world/camera_fade_objects.h"
#include "world/character_control.h"
#include "world/day_light_controller.h"
#include "world/follow_target_auto_offset.h"
#include "world/game_input_mediator.h"
#include "world/nature_controller.h"
#include "world/player_agent.h"
#include "world/rain_controller.h"
#include "tests/world/touch_panel_root.h"

namespace {

constexpr float kFrame = 1.f / 30.f;

// A square of `cells` x `cells` quads, 2 triangles each, `size` wide, centred at the origin.
void Grid(engine::nav::NavMeshSurface& surface, int cells, float size) {
  const float step = size / static_cast<float>(cells);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      surface.vertices.push_back({-size / 2 + static_cast<float>(x) * step, 0.f, -size / 2 + static_cast<float>(z) * step});
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      const int a = z * (cells + 1) + x, b = a + cells + 1;
      surface.indices.insert(surface.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  }
}

struct WalkingBusStop {
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  // Outlives the world: the scene objects let go of its singletons when their nodes go.
  core::di::SceneObjectBuilder container;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();
  engine::LogCapture quiet;
  engine::Node* heroine = nullptr;

  WalkingBusStop() {
    engine::RegisterStandInComponents();
    app::RegisterGameComponents(world);
    engine::LayerTable::LoadFromResources();
    engine::Node* cameraNode = world.CreateNode("Main Camera");
    cameraNode->AddComponent<engine::Camera>();
    cameraNode->GetTransform().SetEulerAngles({35.f, 30.f, 0.f});
    engine::Node* singletons = world.CreateNode("Singletones");
    auto* provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->GameInput = app::NodeCacheLink("Prefabs/UI/GameInput");
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterSceneObject<engine::Camera>("Main Camera");
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    container.RegisterSingleton<world::GameInputMediator>();
    container.RegisterSingleton<world::CharacterControl>();
    container.RegisterSingleton<world::DayLightController>();
    container.RegisterSingleton<world::NatureController>();
    auto panel = container.Resolve<world::GameInputMediator>();
    world::testing::InitializeOnAGuiRoot(*panel);

    // The ground, enlarged: 70 x 70 quads over 140 m, and the bus stop's bench and shelter.
    auto* ground = world.CreateNode("Ground")->AddComponent<engine::nav::NavMeshSurface>();
    ground->area = 1;
    ground->settings.cellSize = 0.2f;
    ground->settings.agentRadius = 0.3f;
    Grid(*ground, 70, 140.f);
    for (const auto& [centre, size] : {std::pair{glm::vec3(-6.f, 0.25f, 6.f), glm::vec3(2.f, 0.5f, 0.6f)},
                                       std::pair{glm::vec3(9.5f, 1.25f, 3.f), glm::vec3(4.f, 2.5f, 2.f)}}) {
      auto* obstacle = world.CreateNode("Obstacle")->AddComponent<engine::nav::NavMeshObstacle>();
      obstacle->GetTransform().SetPosition(centre);
      obstacle->size = size;
    }
    // 100 scenery objects under the fade roots, some close to the camera's path.
    engine::Node* scenery = world.CreateNode("Scenery");
    for (int i = 0; i < 100; ++i) {
      engine::Node* object = world.CreateNode("Prop", scenery);
      object->GetTransform().SetPosition({static_cast<float>(i % 10) * 3.f - 15.f, 2.f, static_cast<float>(i / 10) * 3.f - 15.f});
      object->AddComponent<engine::Renderer>()->SetSharedMaterials({std::make_shared<engine::Material>("Prop")});
    }
    world.CreateNode("FadeRoots")->AddComponent<world::CameraFadeRoots>()->_fadeRoots = {
        engine::Ref<engine::Node>::FromThis(scenery)};

    auto prefab = engine::Template::Load("Prefabs/Characters/Tirelle");
    heroine = engine::Instantiate(*prefab);
    auto control = container.Resolve<world::CharacterControl>();
    control->Register(engine::Ref<world::PlayerAgent>::FromThis(heroine->GetComponent<world::PlayerAgent>()));
    control->CanMove(true);
    cameraNode->AddComponent<world::CameraFadeObjects>();
    cameraNode->AddComponent<world::FollowTargetAutoOffset>()->Init(12.f);
    engine::Node* rain = world.CreateNode("Rain");
    rain->AddComponent<engine::ParticleSystem>()->loop = true;
    rain->AddComponent<world::RainController>();
    engine::Instantiate(*engine::Template::Load("Prefabs/ShadowProjector"));

    // The finger goes down right of the centre and keeps moving.
    engine.GetInput().QueueTouch(0, engine::TouchPhase::Began, {700.f, 360.f});
    engine.Step(kFrame);
    engine.GetInput().QueueTouch(0, engine::TouchPhase::Moved, {760.f, 400.f});
    engine.RunFrames(10, kFrame);
  }
  ~WalkingBusStop() { engine::LayerTable::Reset(); }
};

void BM_WalkingHeroineFrame(benchmark::State& state) {
  WalkingBusStop scene;
  float side = 1.f;
  for (auto _ : state) {
    side = -side;
    scene.engine.GetInput().QueueTouch(0, engine::TouchPhase::Moved, {760.f, 400.f + 20.f * side});
    scene.engine.Step(kFrame);
  }
}
BENCHMARK(BM_WalkingHeroineFrame)->Unit(benchmark::kMicrosecond);

// The reference: the same engine without the heroine's work, a frame with nothing to do.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine.GetWorld().CreateNode("Main Camera")->AddComponent<engine::Camera>();
  for (auto _ : state) engine.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The navigation queries of one root-motion step: the cast along the mesh and the 4-unit nearest point.
void BM_RootMotionNavigationQueries(benchmark::State& state) {
  WalkingBusStop scene;
  const glm::vec3 from = scene.heroine->GetTransform().GetPosition();
  const glm::vec3 to = from + glm::vec3(0.07f, 0.f, 0.04f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::nav::NavMesh::Raycast(from, to, engine::nav::NavMesh::kAllAreas));
    benchmark::DoNotOptimize(engine::nav::NavMesh::SamplePosition(to, 4.f, 6));
  }
  state.counters["polygons"] = static_cast<double>(engine::nav::NavMesh::PolygonCount(*scene.world.GetActiveScene()));
}
BENCHMARK(BM_RootMotionNavigationQueries)->Unit(benchmark::kMicrosecond);

// One tap cast through the main camera among 2,000 box colliders on the tap layer and others.
void BM_TapCastAmong2000Colliders(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::World& world = engine.GetWorld();
  auto* camera = world.CreateNode("Main Camera")->AddComponent<engine::Camera>();
  for (int i = 0; i < 2000; ++i) {
    engine::Node* node = world.CreateNode("Collider");
    node->SetLayer(i % 2 == 0 ? 5 : 0);
    node->GetTransform().SetPosition({static_cast<float>(i % 50) * 4.f - 100.f, static_cast<float>(i / 50) - 20.f, 60.f});
    node->GetTransform().SetEulerAngles({0.f, static_cast<float>(i % 90), 0.f});
    node->AddComponent<engine::BoxCollider>();
  }
  const engine::Ray ray = camera->ViewportPointToRay({0.52f, 0.48f, 0.f});
  for (auto _ : state) {
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(engine::Physics::Raycast(engine, ray, 200.f, 1 << 5, hit));
  }
}
BENCHMARK(BM_TapCastAmong2000Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
