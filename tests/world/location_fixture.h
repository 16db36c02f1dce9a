#pragma once

#include <memory>
#include <string>

#include "app/definitions/camera_level_settings.h"
#include "app/fake_save_controller.h"
#include "app/models/player_model.h"
#include "app/models/player_spawn_model.h"
#include "app/scene_components.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scenes/scene_fixture.h"
#include "app/scenes/scene_manager.h"
#include "app/scenes/scene_switch_fakes.h"
#include "attic/fake_clothes_switcher_model.h"
#include "core/di/scene_object_builder.h"
#include "domain/attic/clothes_db.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene_loader.h"
#include "engine/stand_in_components.h"
#include "engine/world.h"
#include "toolkit/toolkit_components.h"
#include "world/camera_manager.h"
#include "world/character_control.h"
#include "world/game_input_mediator.h"
#include "world/scene_components.h"

namespace world::testing {

// The heroines' current clothes, by name.
using Wardrobe = attic::testing::FakeClothesSwitcherModel;

using SceneManager = app::BasicSceneManager<app::testing::FakeFader, app::PlayerModel, app::PlayerSpawnModel>;

// The composition root's container; it outlives the engine, as the game's does, so that the destroy hooks of
// the scenes still reach the singletons.
struct ContainerFixture {
  core::di::SceneObjectBuilder container;
};

// The game's wiring for a location switch: the composition root's container with the real scene manager
// (over a fader the test finishes), player and spawn models, character control and camera manager; a kept
// main camera and template provider; location scenes and the heroine's template written by the test.
struct LocationFixture : ContainerFixture, app::testing::SceneFixture {
  app::testing::SwitchLog log;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::FakeFader> fader = std::make_shared<app::testing::FakeFader>(log);
  std::shared_ptr<Wardrobe> wardrobe = std::make_shared<Wardrobe>();
  std::shared_ptr<attic::ClothesDB> clothes = std::make_shared<attic::ClothesDB>();
  std::shared_ptr<app::CameraLevelSettings> cameraSettings = std::make_shared<app::CameraLevelSettings>();
  engine::Node* mainCamera = nullptr;
  app::PrefabsProvider* provider = nullptr;

  LocationFixture() {
    engine::RegisterStandInComponents();
    toolkit::RegisterToolkitComponents();
    app::RegisterSceneComponents();
    world::RegisterSceneComponents();

    // The heroine, her clothes' renderer and a bone, and the shadow that comes with her.
    Put("Heroines/Tirelle.template", R"({"root": {"name": "Tirelle",
      "components": [{"type": "PlayerAgent"},
                     {"type": "SkinnedMeshManager", "fields": {"bodyMeshRenderer": "Tirelle/Body"}}],
      "children": [{"name": "Hips"}, {"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]}]}})");
    PutTemplate("Prefabs/ShadowProjector", "ShadowProjector");

    mainCamera = Node("Main Camera");
    mainCamera->AddComponent<engine::Camera>();
    world.KeepAcrossSceneLoads(*mainCamera);
    engine::Node* singletons = Node("Singletones");
    world.KeepAcrossSceneLoads(*singletons);
    {
      engine::LogCapture quiet;
      provider = singletons->AddComponent<app::PrefabsProvider>();
    }
    provider->_tirellePrefab = app::NodeCacheLink("Heroines/Tirelle");
    provider->ShadowProjectorPrefab = app::NodeCacheLink("Prefabs/ShadowProjector");

    cameraSettings->CameraSettings = {
        {app::Teleport::TELEPORT_BUSSTOP, {35.f, 30.f, 0.f}, 12.f},
        {app::Teleport::TELEPORT_CITY, {90.f, 0.f, 0.f}, 15.f},
    };

    container.RegisterInstance<app::ISaveController>(save);
    container.RegisterInstance(fader);
    container.RegisterInstance<attic::IAtticMediator>(std::make_shared<app::testing::FakeAtticMediator>(log));
    container.RegisterInstance<attic::IAtticModel>(std::make_shared<app::testing::FakeAtticModel>(1));
    container.RegisterInstance<attic::IClothesSwitcherModel>(wardrobe);
    container.RegisterInstance(clothes);
    container.RegisterInstance(cameraSettings);
    container.RegisterSceneObject<engine::Camera>("Main Camera");
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones");
    container.RegisterSingleton<app::PlayerModel>();
    container.RegisterSingleton<app::PlayerSpawnModel>();
    container.RegisterSingleton<app::ISceneManager, SceneManager>();
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterSingleton<world::GameInputMediator>();
    container.RegisterSingleton<world::CharacterControl>();
    container.RegisterSingleton<world::CameraManager>();
  }
  ~LocationFixture() { app::CacheLinkSync::ClearCache(); }

  // A build list of these location scenes, each written by the test ("LOC_City", R"([{"name": ...}])").
  void PutBuildList(std::initializer_list<const char*> scenes) {
    std::string list;
    for (const char* scene : scenes) list += std::string(list.empty() ? "" : ", ") + "\"Scenes/" + scene + "\"";
    Put("Scenes/BuildList.json", R"({"scenes": [)" + list + "]}");
    engine.GetSceneLoader().LoadBuildList();
  }
  void PutScene(const std::string& name, const std::string& roots) {
    Put("Scenes/" + name + ".scene", R"({"roots": )" + roots + "}");
  }
  // A root node carrying a spawn point.
  static std::string SpawnNode(const std::string& node, bool startPoint, const std::string& name,
                               const std::string& position) {
    return R"({"name": ")" + node + R"(", "position": )" + position +
           R"(, "components": [{"type": "PlayerSpawnPoint", "fields": {"StartPoint": )" +
           (startPoint ? "true" : "false") + R"(, "SpawnPointName": ")" + name + R"("}}]})";
  }

  template <class T>
  std::shared_ptr<T> Get() {
    return container.Resolve<T>();
  }

  // What the composition root does at start-up: the camera manager listens from the first location on.
  void StartGame() { Get<world::CameraManager>(); }

  // Asks for the switch, ends the fade and steps frames until it is over.
  void SwitchTo(app::Teleport teleport, const std::string& spawnName) {
    auto manager = Get<app::ISceneManager>();
    manager->LoadScene(teleport, spawnName);
    fader->Finish();
    for (int i = 0; i < 10 && manager->IsInLoadProcess(); ++i) engine.Step(0.02f);
  }
};

}  // namespace world::testing
