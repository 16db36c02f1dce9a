#pragma once

#include <memory>
#include <string>

#include "app/models/player_model.h"
#include "app/models/player_spawn_model.h"
#include "app/scenes/prefabs_provider.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "world/camera_manager.h"
#include "world/character_control.h"
#include "world/player_agent.h"

namespace engine {
class FieldSink;
class Node;
}  // namespace engine

namespace world {

// A named place in a location where the heroine arrives. When the location has loaded, the point that
// matches the requested spawn name (PlayerSpawnModel::TeleportTo) makes the current heroine there, hands her
// to character control, adds her projected shadow and places the camera behind her. A point flagged as the
// start point also answers for "StartPoint" and is the location's main point.
class PlayerSpawnPoint final : public core::di::SceneObject, public core::di::IDependent {
 public:
  bool StartPoint = false;
  std::string SpawnPointName;
  // Off where the location has its own heroines (the attic's idle ones): the point still answers for its
  // names and places the camera, but makes no walking heroine.
  bool CreatesHeroine = true;

  std::shared_ptr<world::CharacterControl> CharacterControl;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<app::PlayerModel> PlayerModel;
  std::shared_ptr<app::PlayerSpawnModel> PlayerSpawnModel;
  std::shared_ptr<world::CameraManager> CameraManager;

  void OnInjected() override;

  // The heroine made here; absent when this point was not chosen.
  PlayerAgent* SpawnedAgent() const { return _playerAgent.Get(); }

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CharacterControl", CharacterControl);
    d("PrefabsProvider", PrefabsProvider);
    d("PlayerModel", PlayerModel);
    d("PlayerSpawnModel", PlayerSpawnModel);
    d("CameraManager", CameraManager);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  bool IsChosen() const;
  void Spawn();
  engine::Node* MakeHeroine();
  void AddShadow();

  engine::Ref<PlayerAgent> _playerAgent;
};

}  // namespace world
