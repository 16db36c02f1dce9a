/*
 * Enlists each placed point in the shared PlayerSpawnModel and lets the one whose name was
 * requested bring the heroine in. Everything runs once from OnInjected: IsChosen compares names,
 * Spawn builds the heroine through MakeHeroine and passes her agent to character control.
 * OnDestroy takes back both the agent and the list entry, so the model, which is shared, keeps no
 * entry of a point that is gone.
 */
#include "world/player_spawn_point.h"

#include <algorithm>

#include "app/models/skinned_mesh_manager.h"
#include "app/models/skinned_mesh_tools.h"
#include "core/enum_info.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "world/camera_manager.h"
#include "world/character_control.h"

namespace world {
namespace {

// A copy carries its components' fields only, so the renderers take the prototype's clothes again: mesh,
// materials and bones, found by name in the copy's own skeleton.
void DressLike(engine::Node& copy, const engine::Node& prototype) {
  const auto* from = prototype.GetComponent<app::SkinnedMeshManager>();
  auto* to = copy.GetComponent<app::SkinnedMeshManager>();
  if (!from || !to) return;
  // Body and head are dressed independently: a renderer missing on either side skips that pair
  // only. The bones are looked up under the copy's transform, since the prototype's bones would
  // not move with her.
  auto dress = [&](const engine::Ref<engine::SkinnedMeshRenderer>& target,
                   const engine::Ref<engine::SkinnedMeshRenderer>& source) {
    if (target && source) app::SkinnedMeshTools::ProcessBonedObject(*target, *source, to->GetTransform());
  };
  dress(to->bodyMeshRenderer, from->bodyMeshRenderer);
  dress(to->headMeshRenderer, from->headMeshRenderer);
}

}  // namespace

void PlayerSpawnPoint::DeclareFields(engine::FieldSink& f) {
  f("StartPoint", StartPoint);
  f("SpawnPointName", SpawnPointName);
  f("CreatesHeroine", CreatesHeroine);
  core::di::SceneObject::DeclareFields(f);
}

void PlayerSpawnPoint::OnInjected() {
  if (!PlayerSpawnModel) {
    engine::Log::Error("[PlayerSpawnPoint] No spawn model; " + GetName() + " places no one");
    return;
  }
  const auto self = engine::Ref<PlayerSpawnPoint>::FromThis(this);
  PlayerSpawnModel->PlayerSpawnPoints.push_back(self);
  if (IsChosen()) Spawn();
  if (StartPoint) PlayerSpawnModel->MainPoint = self;
}

// Needs PlayerSpawnModel, which OnInjected has checked. A start point named "Gate" answers to both
// StartTpName and "Gate"; an ordinary point named "Gate" answers to "Gate" alone. Every matching
// point spawns, so names must be unique within a location.
bool PlayerSpawnPoint::IsChosen() const {
  const std::string& teleportTo = PlayerSpawnModel->TeleportTo;
  return (StartPoint && teleportTo == app::PlayerSpawnModel::StartTpName) || teleportTo == SpawnPointName;
}

void PlayerSpawnPoint::Spawn() {
  if (!CreatesHeroine) {
    if (CameraManager) CameraManager->SetStartPosition(GetNode());
    return;
  }
  engine::Node* heroine = MakeHeroine();
  // A failed creation ends here, before character control, the shadow and the camera are touched.
  if (!heroine) return;
  auto* agent = heroine->GetComponent<PlayerAgent>();
  if (!agent) engine::Log::Error("[PlayerSpawnPoint] The heroine " + heroine->GetName() + " has no PlayerAgent");
  _playerAgent = engine::Ref<PlayerAgent>::FromThis(agent);
  if (CharacterControl) CharacterControl->Register(_playerAgent);
  AddShadow();
  if (CameraManager) CameraManager->SetStartPosition(GetNode());
  engine::Log::Info("[PlayerSpawnPoint] " + heroine->GetName() + " is at " + GetName());
}

engine::Node* PlayerSpawnPoint::MakeHeroine() {
  if (!PlayerModel) {
    engine::Log::Error("[PlayerSpawnPoint] No player model; no heroine at " + GetName());
    return nullptr;
  }
  const CharacterType character = PlayerModel->Character();
  engine::Node* prototype = PlayerModel->GetCharacterPrefab(character, CharacterPlace::Game);
  if (!prototype) {
    engine::Log::Error("[PlayerSpawnPoint] No template of " + core::EnumToString(character) + "; no heroine at " +
                       GetName());
    return nullptr;
  }
  engine::Node* heroine = engine::Instantiate(*prototype);
  if (!heroine) return nullptr;
  const engine::Transform& place = GetTransform();
  // The template carries no useful place of its own, so she takes this point's position and
  // facing.
  heroine->GetTransform().SetPosition(place.GetPosition());
  heroine->GetTransform().SetRotation(place.GetRotation());
  DressLike(*heroine, *prototype);
  return heroine;
}

void PlayerSpawnPoint::AddShadow() {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  if (!provider) return;
  // The shadow is optional: without a prefab she is simply spawned without one.
  if (auto shadow = provider->ShadowProjectorPrefab.Value()) engine::Instantiate(*shadow);
}

void PlayerSpawnPoint::OnDestroy() {
  if (CharacterControl) CharacterControl->Unregister(_playerAgent);
  if (PlayerSpawnModel) {
    const auto self = engine::Ref<PlayerSpawnPoint>::FromThis(this);
    // Erasing works by value: a reference made anew from this object equals the one stored in
    // OnInjected.
    std::erase(PlayerSpawnModel->PlayerSpawnPoints, self);
  }
}

}  // namespace world
