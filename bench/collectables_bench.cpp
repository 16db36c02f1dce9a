// One frame of a location where 50 familiars stand around the heroine: each turns to the camera, measures
// her distance, shows or hides its icon and arrow (with their tweens), fades and checks its lifetime. Beside
// it, the same engine's frame without them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/definitions/definition_asset.h"
#include "app/definitions/project_settings_db.h"
#include "app/items/collectable_groups_db.h"
#include "collecting/collectables/collectible_behaviour.h"
#include "collecting/scene_components.h"
#include "core/date_time.h"
#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/layers.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "game/game_components.h"
#include "world/character_control.h"

namespace {

constexpr float kFrame = 1.f / 30.f;

struct StandingCollectables {
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  core::ScopedDeviceClock deviceClock{*core::DateTime::ParseIso("2026-05-01T10:00:00Z"), core::TimeSpan()};
  // Outlives the world: the collectables hold its singletons.
  core::di::SceneObjectBuilder container;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  std::shared_ptr<app::CollectableGroupsDB> groups =
      app::DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB");
  std::shared_ptr<app::ProjectSettingsDB> settings =
      app::DefinitionAsset::Load<app::ProjectSettingsDB>("Definitions/ProjectSettingsDB");
  std::shared_ptr<world::CharacterControl> character = std::make_shared<world::CharacterControl>();
  float elapsed = 0.f;

  explicit StandingCollectables(int count) {
    app::RegisterGameComponents(engine.GetWorld());
    engine::LayerTable::LoadFromResources();
    engine::Node* cameraNode = engine.GetWorld().CreateNode("Main Camera");
    cameraNode->GetTransform().SetPosition({0.f, 8.f, -12.f});
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    auto prefab = engine::Template::Load("Prefabs/Collectables/Familiar");
    const app::CollectibleGroup& group = *groups->GetByID("bustlebee");
    for (int i = 0; i < count; ++i) {
      // A ring of 10 per circle, circles 2 units apart: inside, across and beyond the fade range.
      const float angle = static_cast<float>(i % 10) * 0.628f;
      const float radius = 2.f + 2.f * static_cast<float>(i / 10);
      engine::Node* node = engine::Instantiate(*prefab);
      node->GetTransform().SetPosition({radius * std::sin(angle), 0.f, radius * std::cos(angle)});
      node->GetComponent<collecting::FamiliarBehaviour>()->Initialize(group, camera, settings, character);
    }
    Step();
    Step();
  }
  void Step() {
    deviceClock.Advance(core::TimeSpan::FromSeconds(kFrame));
    engine.Step(kFrame);
  }
};

void BM_FrameWith50Collectables(benchmark::State& state) {
  engine::LogCapture quiet;
  StandingCollectables location(50);
  for (auto _ : state) location.Step();
}
BENCHMARK(BM_FrameWith50Collectables);

void BM_FrameWithoutCollectables(benchmark::State& state) {
  engine::LogCapture quiet;
  StandingCollectables location(0);
  for (auto _ : state) location.Step();
}
BENCHMARK(BM_FrameWithoutCollectables);

}  // namespace
