/*
 * Scene objects that show the player's progress by switching the nodes they refer to on and off.
 * An unlock, an upgradable building and a shop each turn their own _id into a progress id through
 * InteractiveObjectsDB in OnStart and set their nodes from the model. They then listen for the
 * model's completion event and set the nodes again when their id comes up, until OnDestroy
 * unsubscribes. A character works differently: on each update it tells its animator whether the
 * heroine is near.
 */
#include "world/interactive_object_kinds.h"

#include "core/enum_info.h"
#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/templates.h"
#include "engine/transform.h"

namespace world {
namespace {

// The marker every unlock and upgrade point carries, under the object by the template's local values.
void AddUnlockMarker(const engine::Ref<app::PrefabsProvider>& provider, engine::Node& under) {
  // A missing provider and an unset prefab end in the same warning, and the object goes on without
  // a marker.
  app::PrefabsProvider* links = provider.Get();
  auto prototype = links ? links->UnlockNPCPrefab.Value() : nullptr;
  if (!prototype) {
    engine::Log::Warning("[Unlock] No UnlockNPCPrefab", &under);
    return;
  }
  engine::Instantiate(*prototype, &under);
}

std::string Broken(const std::string& name) { return "Location Upgrade prefab with ID=" + name + " is broken"; }

}  // namespace

void LocationUpgradeLevelObjects::DeclareFields(engine::FieldSink& f) { f("GameObjects", GameObjects); }

void ApplyLevelObjects(const std::vector<LocationUpgradeLevelObjects>& levels, std::int32_t level,
                       const std::string& name, const engine::Object* context) {
  // The sign test must come first: -1 cast to size_t is the largest value, and adding 1 wraps it
  // to 0, which would pass the size test. With 3 entries, level 2 gives 3 > 3 and goes on, while
  // level 3 gives 4 > 3 and stops here. An empty list refuses every level.
  if (level < 0 || static_cast<std::size_t>(level) + 1 > levels.size()) {
    engine::Log::Warning(Broken(name), context);
    return;
  }
  bool broken = false;
  // Everything is hidden before the chosen level is shown, so a node listed under several levels
  // stays visible when any of them is current. The pass visits every level, so a node missing from
  // another level is reported too.
  for (const auto& entry : levels)
    for (const auto& object : entry.GameObjects) {
      if (engine::Node* node = object.Get())
        node->SetActive(false);
      else
        broken = true;
    }
  for (const auto& object : levels[static_cast<std::size_t>(level)].GameObjects)
    if (engine::Node* node = object.Get()) node->SetActive(true);
  if (broken) engine::Log::Error(Broken(name), context);
}

// ---- Npc

void Npc::DeclareFields(engine::FieldSink& f) {
  f("_interactionDistance", _interactionDistance);
  InteractiveObject::DeclareFields(f);
}

void Npc::OnCreate() {
  InteractiveObject::OnCreate();
  _animator = engine::Ref<engine::Animator>::FromThis(GetNode().GetComponentInChildren<engine::Animator>(true));
}

void Npc::OnStart() {
  InteractiveObject::OnStart();
  // Without an animator, or with one that lacks the parameter, _isInteractable stays false and
  // Update never touches the animator.
  if (engine::Animator* animator = _animator.Get())
    _isInteractable = animator->HasParameter(engine::StringToHash(kPlayerHere));
}

void Npc::Update() {
  if (!_isInteractable) return;
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  // With no character control the heroine counts as standing at the origin. The limit itself is
  // near: at the default 3, a distance of 3.0 sets the bool and 3.1 clears it.
  const glm::vec3 heroine = CharacterControl ? CharacterControl->CharWorldPosition() : glm::vec3(0.f);
  animator->SetBool(kPlayerHere, glm::distance(heroine, GetTransform().GetPosition()) <= _interactionDistance);
}

// ---- Unlock

void Unlock::DeclareFields(engine::FieldSink& f) {
  f("_lockedState", _lockedState);
  f("_unlockedState", _unlockedState);
  InteractiveObject::DeclareFields(f);
}

void Unlock::OnStart() {
  InteractiveObject::OnStart();
  AddUnlockMarker(PrefabsProvider, GetNode());
  // The id must be known before Apply and the subscription, as both the model query and
  // OnUnlockComplete's comparison use it. Applying at once covers an unlock completed before this
  // object started.
  _unlockID = InteractiveObjectsDB ? InteractiveObjectsDB->GetUnlockID(_id) : app::UnlockID::UL_City;
  Apply();
  if (UnlocksModel) UnlocksModel->UnlockComplete().Subscribe(engine::MakeDelegate(this, &Unlock::OnUnlockComplete));
}

void Unlock::OnDestroy() {
  InteractiveObject::OnDestroy();
  if (UnlocksModel) UnlocksModel->UnlockComplete().Unsubscribe(engine::MakeDelegate(this, &Unlock::OnUnlockComplete));
}

void Unlock::OnUnlockComplete(app::UnlockID id) {
  if (id == _unlockID) Apply();
}

// Without a model, or in any state but Complete, the place counts as locked. The unlocked list is
// set last, so a node in both lists follows that one.
void Unlock::Apply() {
  const bool unlocked = UnlocksModel && UnlocksModel->GetUnlockState(_unlockID) == progress::UnlockState::Complete;
  bool broken = false;
  auto set = [&broken](const std::vector<engine::Ref<engine::Node>>& list, bool active) {
    for (const auto& object : list) {
      if (engine::Node* node = object.Get())
        node->SetActive(active);
      else
        broken = true;
    }
  };
  set(_lockedState, !unlocked);
  set(_unlockedState, unlocked);
  if (broken) engine::Log::Error("Unlock prefab with ID=" + core::EnumToString(_unlockID) + " is broken", this);
}

// ---- LocationUpgrade

void LocationUpgrade::DeclareFields(engine::FieldSink& f) {
  f("_locationUpgradeLevelObjects", _locationUpgradeLevelObjects);
  InteractiveObject::DeclareFields(f);
}

void LocationUpgrade::OnStart() {
  InteractiveObject::OnStart();
  AddUnlockMarker(PrefabsProvider, GetNode());
  _locationUpgradeID =
      InteractiveObjectsDB ? InteractiveObjectsDB->GetLocationUpgradeID(_id) : progress::LocationUpgradeID::Nothing;
  Apply();
  if (LocationUpgradesModel)
    LocationUpgradesModel->LocationUpgradeComplete().Subscribe(
        engine::MakeDelegate(this, &LocationUpgrade::OnUpgradeComplete));
}

void LocationUpgrade::OnDestroy() {
  InteractiveObject::OnDestroy();
  if (LocationUpgradesModel)
    LocationUpgradesModel->LocationUpgradeComplete().Unsubscribe(
        engine::MakeDelegate(this, &LocationUpgrade::OnUpgradeComplete));
}

// The event carries only the id, so Apply asks the model for the level again.
void LocationUpgrade::OnUpgradeComplete(progress::LocationUpgradeID id) {
  if (id == _locationUpgradeID) Apply();
}

void LocationUpgrade::Apply() {
  const std::int32_t level =
      LocationUpgradesModel ? LocationUpgradesModel->GetLocationUpgradeCurrentLevel(_locationUpgradeID) : 0;
  ApplyLevelObjects(_locationUpgradeLevelObjects, level, std::string(core::EnumName(_locationUpgradeID)), this);
}

// ---- Shop

void Shop::DeclareFields(engine::FieldSink& f) {
  f("LocationUpgradeLevelObjects", LocationUpgradeLevelObjects);
  InteractiveObject::DeclareFields(f);
}

// Same course as LocationUpgrade, but the level comes from the shops model and no marker is added.
void Shop::OnStart() {
  InteractiveObject::OnStart();
  _shopID = InteractiveObjectsDB ? InteractiveObjectsDB->GetShopID(_id) : shops::ShopID::Main;
  Apply();
  if (ShopsModel) ShopsModel->ShopUpgradeComplete().Subscribe(engine::MakeDelegate(this, &Shop::OnShopUpgradeComplete));
}

void Shop::OnDestroy() {
  InteractiveObject::OnDestroy();
  if (ShopsModel)
    ShopsModel->ShopUpgradeComplete().Unsubscribe(engine::MakeDelegate(this, &Shop::OnShopUpgradeComplete));
}

void Shop::OnShopUpgradeComplete(shops::ShopID id) {
  if (id == _shopID) Apply();
}

void Shop::Apply() {
  // No model counts as level 0, so the first entry shows.
  const std::int32_t level = ShopsModel ? ShopsModel->GetShopLevel(_shopID) : 0;
  ApplyLevelObjects(LocationUpgradeLevelObjects, level, std::string(core::EnumName(_shopID)), this);
}

}  // namespace world
