/*
 * Keeps the visible, active and marked flags of every interactive object and decides what a tap
 * does. The flags live in the game state; the setters write them there and pass the value on to
 * the registered scene objects with that id. A tap arrives through a registered object's Clicked
 * event or through ForceClick, is tested for distance, goes to the first script listener if the
 * object is active, and otherwise, or for some kinds as well, to the controller of its kind.
 * OnInjected must run before any tap, as it makes the controllers and takes the flags.
 */
#include "world/interactive_objects_manager.h"

#include <algorithm>
#include <string>

#include "core/enum_info.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "world/player_teleporter.h"

namespace world {
namespace {

void MissingKey(InteractiveObjectID id) { engine::Log::Error("Can't find interactive object with ID=" + core::EnumToString(id)); }

// The attic book and the attic's own upgrade answer from anywhere.
bool AnswersFromAnywhere(InteractiveObjectID id) {
  return id == InteractiveObjectID::NPC_Attic_Book || id == InteractiveObjectID::UP_Attic_Attic;
}

}  // namespace

// The controllers are given their dependencies here, so these must be injected by now. TakeFlags
// has to come before UpdateInteractiveObjects, which fills in the maps it points to.
void InteractiveObjectsManager::OnInjected() {
  _npcController = std::make_unique<NpcController>(NpcDB, DialogueMediator);
  _shop2DController = std::make_unique<Shop2DController>(GuiRoot, InteractiveObjectsDB);
  _unlockController = std::make_unique<UnlockController>(GuiRoot, InteractiveObjectsDB);
  _locationUpgradeController = std::make_unique<LocationUpgradeController>(GuiRoot, InteractiveObjectsDB);
  _shopController = std::make_unique<ShopController>(ShopsManager, InteractiveObjectsDB);
  _atticEntranceController = std::make_unique<AtticEntranceController>(SceneManager);
  TakeFlags();
  if (UnlockQuestsMediator)
    UnlockQuestsMediator->ChangeTrackingState().Subscribe(
        engine::MakeDelegate(this, &InteractiveObjectsManager::OnTrackingState));
  if (SaveController)
    SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &InteractiveObjectsManager::OnStateReplaced));
  UpdateInteractiveObjects();
}

// Drops just the two subscriptions made in OnInjected. Those on the scene objects' Clicked events
// end in UnregisterInteractiveObject.
void InteractiveObjectsManager::OnDispose() {
  if (UnlockQuestsMediator)
    UnlockQuestsMediator->ChangeTrackingState().Unsubscribe(
        engine::MakeDelegate(this, &InteractiveObjectsManager::OnTrackingState));
  if (SaveController)
    SaveController->StateReplaced().Unsubscribe(
        engine::MakeDelegate(this, &InteractiveObjectsManager::OnStateReplaced));
}

// Points straight into the game state, so a later SetFlag changes the state itself with no copying
// back. The three pointers are set together, which is why other methods may test one and use all.
void InteractiveObjectsManager::TakeFlags() {
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  if (!state) {
    engine::Log::Error("[InteractiveObjectsManager] No game state: no flags are kept");
    return;
  }
  _interactiveObjectsIsActive = &state->InteractiveObjectsIsActive;
  _interactiveObjectsIsVisible = &state->InteractiveObjectsIsVisible;
  _interactiveObjectsIsMarked = &state->InteractiveObjectsIsMarked;
}

// try_emplace adds only missing keys, so values already in the state are kept. For a state without
// a given shop, that shop starts hidden, inactive and unmarked, while a character starts visible.
// An id the table doesn't list comes back as Npc and so starts visible too.
void InteractiveObjectsManager::UpdateInteractiveObjects() {
  if (!_interactiveObjectsIsVisible) return;
  for (InteractiveObjectID id : core::EnumValues<InteractiveObjectID>()) {
    const InteractiveObjectType type =
        InteractiveObjectsDB ? InteractiveObjectsDB->GetInteractiveObjectType(id) : InteractiveObjectType::Npc;
    _interactiveObjectsIsVisible->try_emplace(id, type == InteractiveObjectType::Npc);
    _interactiveObjectsIsActive->try_emplace(id, false);
    _interactiveObjectsIsMarked->try_emplace(id, false);
  }
}

// The live record stays the same object; its maps now hold the replacing state's values.
void InteractiveObjectsManager::OnStateReplaced() {
  // Keys first: the replacing state may lack some ids, and the checks below would report those as
  // missing and hide their objects.
  UpdateInteractiveObjects();
  for (IInteractiveObject* object : SceneObjects()) {
    object->SetIsVisible(CheckIfVisible(object->ID()));
    object->SetIsActive(CheckIfActive(object->ID()));
  }
}

// Touches the marked flag alone, so the active flag, which decides whether listeners get the tap,
// keeps its value.
void InteractiveObjectsManager::OnTrackingState(InteractiveObjectID id, bool marked) { SetIsMarked(id, marked); }

// Makes everything visible and clears both mark flags, in the game state as well as in the scene.
// Click listeners stay subscribed, but taps pass them by until their id is made active again. The
// keys are copied before each round, so nothing a setter sets off can disturb the walk over the
// map.
void InteractiveObjectsManager::DEBUG_ShowAll() {
  if (!_interactiveObjectsIsVisible) return;
  std::vector<InteractiveObjectID> keys;
  for (const auto& [id, value] : *_interactiveObjectsIsVisible) keys.push_back(id);
  for (InteractiveObjectID id : keys) SetIsVisible(id, true);
  keys.clear();
  for (const auto& [id, value] : *_interactiveObjectsIsActive) keys.push_back(id);
  for (InteractiveObjectID id : keys) SetIsActive(id, false);
  keys.clear();
  for (const auto& [id, value] : *_interactiveObjectsIsMarked) keys.push_back(id);
  for (InteractiveObjectID id : keys) SetIsMarked(id, false);
}

// Ignores a dead handle and one already listed, which would otherwise subscribe to Clicked twice.
// The event is raised last, so its handlers find the object in the list. The object's flags are
// not passed to it here.
void InteractiveObjectsManager::RegisterInteractiveObject(const engine::Ref<IInteractiveObject>& object) {
  IInteractiveObject* live = object.Get();
  if (!live || std::ranges::find(_sceneNpcs, object) != _sceneNpcs.end()) return;
  _sceneNpcs.push_back(object);
  live->Clicked().Subscribe(engine::MakeDelegate(this, &InteractiveObjectsManager::OnPersonClicked));
  onRegisteredNpcChanged_.Raise();
}

// Raises the same event as an object does, since a new teleporter can also change what
// GetNpcPositionOrTeleportIfExists answers.
void InteractiveObjectsManager::RegisterTeleport(const engine::Ref<PlayerTeleporter>& teleporter) {
  if (!teleporter.Get() || std::ranges::find(_sceneTeleporters, teleporter) != _sceneTeleporters.end()) return;
  _sceneTeleporters.push_back(teleporter);
  onRegisteredNpcChanged_.Raise();
}

void InteractiveObjectsManager::UnregisterInteractiveObject(const engine::Ref<IInteractiveObject>& object) {
  // Handles of destroyed objects go too: a handle taken while its object is destroyed may match nothing.
  const std::size_t removed =
      std::erase_if(_sceneNpcs, [&object](const engine::Ref<IInteractiveObject>& r) { return r == object || !r; });
  // Removed counts the dead handles as well, so the event may be raised although this object was
  // not listed; three handles gone at once still raise it once.
  if (removed == 0) return;
  if (IInteractiveObject* live = object.Get())
    live->Clicked().Unsubscribe(engine::MakeDelegate(this, &InteractiveObjectsManager::OnPersonClicked));
  onRegisteredNpcChanged_.Raise();
}

void InteractiveObjectsManager::UnregisterTeleporter(const engine::Ref<PlayerTeleporter>& teleporter) {
  const std::size_t removed = std::erase_if(
      _sceneTeleporters, [&teleporter](const engine::Ref<PlayerTeleporter>& r) { return r == teleporter || !r; });
  if (removed != 0) onRegisteredNpcChanged_.Raise();
}

// Writes the flag before telling the objects, so one that reads it back gets the new value. A
// missing key is reported and not added, as keys come only from UpdateInteractiveObjects. Every
// scene object with the id is told, not just the first, and with none in the scene the flag is
// still kept.
template <class Tell>
void InteractiveObjectsManager::SetFlag(Flags* flags, InteractiveObjectID id, bool value, Tell tell) {
  auto it = flags ? flags->find(id) : Flags::iterator{};
  if (!flags || it == flags->end()) {
    MissingKey(id);
    return;
  }
  it->second = value;
  for (IInteractiveObject* object : SceneObjects())
    if (object->ID() == id) tell(*object, value);
}

void InteractiveObjectsManager::SetIsVisible(InteractiveObjectID id, bool visible) {
  SetFlag(_interactiveObjectsIsVisible, id, visible, [](IInteractiveObject& o, bool v) { o.SetIsVisible(v); });
}

void InteractiveObjectsManager::SetIsActive(InteractiveObjectID id, bool active) {
  SetFlag(_interactiveObjectsIsActive, id, active, [](IInteractiveObject& o, bool v) { o.SetIsActive(v); });
}

// Marked drives the same mark as active; the last call wins.
void InteractiveObjectsManager::SetIsMarked(InteractiveObjectID id, bool marked) {
  SetFlag(_interactiveObjectsIsMarked, id, marked, [](IInteractiveObject& o, bool v) { o.SetIsActive(v); });
}

// A missing key reads as false after the error, so an unknown object counts as hidden and
// inactive.
bool InteractiveObjectsManager::ReadFlag(const Flags* flags, InteractiveObjectID id) const {
  auto it = flags ? flags->find(id) : Flags::const_iterator{};
  if (!flags || it == flags->end()) {
    MissingKey(id);
    return false;
  }
  return it->second;
}

bool InteractiveObjectsManager::CheckIfVisible(InteractiveObjectID id) {
  return ReadFlag(_interactiveObjectsIsVisible, id);
}

// True when either flag is set, because an object has one mark for both: active false and marked
// true gives true.
bool InteractiveObjectsManager::CheckIfActive(InteractiveObjectID id) {
  if (!ReadFlag(_interactiveObjectsIsActive, id)) {
    // Marked keys come with active ones; a missing key has been reported already.
    if (!_interactiveObjectsIsMarked || !_interactiveObjectsIsActive->contains(id)) return false;
    auto marked = _interactiveObjectsIsMarked->find(id);
    return marked != _interactiveObjectsIsMarked->end() && marked->second;
  }
  return true;
}

// A handler already in the list is not added again, but the object is made active either way.
// Handlers keep their order of subscription, and a tap calls the first.
void InteractiveObjectsManager::SubscribeClickListener(InteractiveObjectID id, ClickHandler handler) {
  auto& list = _listeners[id];
  if (std::ranges::find(list, handler) == list.end()) list.push_back(std::move(handler));
  SetIsActive(id, true);
}

void InteractiveObjectsManager::UnsubscribeClickListener(InteractiveObjectID id, const ClickHandler& handler) {
  auto it = _listeners.find(id);
  if (it == _listeners.end()) return;
  if (auto found = std::ranges::find(it->second, handler); found != it->second.end()) it->second.erase(found);
  // The object goes inactive only when its last handler leaves. The empty list stays in the map,
  // which is why a tap tests for both a missing and an empty list.
  if (it->second.empty()) SetIsActive(id, false);
}

// Without character control the heroine counts as standing at the origin, as with no heroine registered.
glm::vec3 InteractiveObjectsManager::Heroine() const {
  return CharacterControl ? CharacterControl->CharWorldPosition() : glm::vec3(0.f);
}

void InteractiveObjectsManager::OnPersonClicked(InteractiveObjectID id, glm::vec3 position) {
  // The ids that answer from anywhere get a fixed 0.1 instead of their real distance, so they
  // still need a reach above 0.1.
  const float distance = AnswersFromAnywhere(id) ? 0.1f : glm::distance(Heroine(), position);
  // Without project settings the reach is 0 and every tap is too far, since even a distance of 0
  // meets 0 >= 0.
  const float reach = ProjectSettingsDB ? ProjectSettingsDB->NpcTapProcessorActivationDistance() : 0.f;
  // Looked up before any listener runs; afterwards the pointer is only tested for null, so a
  // listener may remove the object from the scene.
  IInteractiveObject* object = FirstObject(id);
  const InteractiveObjectType type =
      object && InteractiveObjectsDB ? InteractiveObjectsDB->GetInteractiveObjectType(id) : InteractiveObjectType::Npc;
  const std::string kind = core::EnumToString(type);
  if (distance >= reach) {
    engine::Log::Info("[InteractiveObjectsManager] Tap on " + core::EnumToString(id) + ": " + kind + " too far");
    return;
  }
  bool taken = false;
  // Reads the active flag alone, not CheckIfActive: an object that is merely marked shows its
  // mark, but a tap on it plays the default behaviour.
  auto active = _interactiveObjectsIsActive ? _interactiveObjectsIsActive->find(id) : Flags::iterator{};
  if (_interactiveObjectsIsActive && active != _interactiveObjectsIsActive->end() && active->second) {
    // An active object counts as taken even with no listener subscribed, so a tap on such a
    // character does nothing.
    taken = true;
    auto listeners = _listeners.find(id);
    if (listeners != _listeners.end() && !listeners->second.empty()) {
      // The listener may unsubscribe itself: call a copy.
      const ClickHandler first = listeners->second.front();
      first();
    }
  }
  if (!object) return;
  // A taken tap replaces the default for characters, unlocks and upgrades. Shops, 2D shops and the
  // attic entrance play theirs regardless, so a listener on a shop runs first and ShopController
  // follows.
  const bool replaced = taken && (type == InteractiveObjectType::Npc || type == InteractiveObjectType::Unlock ||
                                  type == InteractiveObjectType::LocationUpgrade);
  engine::Log::Info("[InteractiveObjectsManager] Tap on " + core::EnumToString(id) + ": " + kind + (taken ? " taken" : " default"));
  if (!replaced) ControllerOf(type).PlayDefaultBehaviour(id);
}

// Any value without a case of its own falls to the character controller, matching the Npc fallback
// of the type look-up.
IInteractiveObjectController& InteractiveObjectsManager::ControllerOf(InteractiveObjectType type) {
  switch (type) {
    case InteractiveObjectType::Shop2D: return *_shop2DController;
    case InteractiveObjectType::Unlock: return *_unlockController;
    case InteractiveObjectType::LocationUpgrade: return *_locationUpgradeController;
    case InteractiveObjectType::Shop: return *_shopController;
    case InteractiveObjectType::Attic: return *_atticEntranceController;
    case InteractiveObjectType::Npc:
    default: return *_npcController;
  }
}

// Passing the heroine's own position makes the distance 0, which passes for any reach above 0. All
// else goes as for a real tap, and without a scene object nothing happens.
void InteractiveObjectsManager::ForceClick(InteractiveObjectID id, bool ignoreDistance) {
  IInteractiveObject* object = FirstObject(id);
  if (!object) return;
  OnPersonClicked(id, ignoreDistance ? Heroine() : object->Position());
}

// Prefers the object itself; when it is not in the scene, gives the first registered teleporter
// that leads to its location. Shops have no such second way, as FindPersonLocation doesn't search
// them. The position is written only when the result is true.
bool InteractiveObjectsManager::GetNpcPositionOrTeleportIfExists(InteractiveObjectID id, glm::vec3& position) {
  if (IInteractiveObject* object = FirstObject(id)) {
    position = object->Position();
    return true;
  }
  app::Teleport location = app::Teleport::EMPTY;
  if (!InteractiveObjectsDB || !InteractiveObjectsDB->FindPersonLocation(id, location)) return false;
  for (PlayerTeleporter* teleporter : SceneTeleporters())
    if (teleporter->TeleportToScene == location) {
      position = teleporter->GetTransform().GetPosition();
      return true;
    }
  return false;
}

// With several objects of one id, the one registered earliest answers.
IInteractiveObject* InteractiveObjectsManager::FirstObject(InteractiveObjectID id) const {
  for (IInteractiveObject* object : SceneObjects())
    if (object->ID() == id) return object;
  return nullptr;
}

// Builds a new list on each call and skips destroyed objects, so a loop over it is not upset when
// objects register or unregister meanwhile. The raw pointers are for use at once, not for keeping.
std::vector<IInteractiveObject*> InteractiveObjectsManager::SceneObjects() const {
  std::vector<IInteractiveObject*> live;
  for (const auto& object : _sceneNpcs)
    if (IInteractiveObject* o = object.Get()) live.push_back(o);
  return live;
}

std::vector<PlayerTeleporter*> InteractiveObjectsManager::SceneTeleporters() const {
  std::vector<PlayerTeleporter*> live;
  for (const auto& teleporter : _sceneTeleporters)
    if (PlayerTeleporter* t = teleporter.Get()) live.push_back(t);
  return live;
}

// Uses find, since indexing would add an empty list for an id nobody has subscribed to.
std::size_t InteractiveObjectsManager::ListenerCount(InteractiveObjectID id) const {
  auto it = _listeners.find(id);
  return it == _listeners.end() ? 0 : it->second.size();
}

// SaveController, CharacterControl, ProjectSettingsDB and UnlockQuestsMediator are tested for null
// before use here. DialogueMediator, NpcDB, GuiRoot, ShopsManager and SceneManager are only handed
// on to the controllers, untested.
void InteractiveObjectsManager::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("CharacterControl", CharacterControl);
  d("ProjectSettingsDB", ProjectSettingsDB);
  d("DialogueMediator", DialogueMediator);
  d("NpcDB", NpcDB);
  d("InteractiveObjectsDB", InteractiveObjectsDB);
  d("GuiRoot", GuiRoot);
  d("ShopsManager", ShopsManager);
  d("UnlockQuestsMediator", UnlockQuestsMediator);
  d("SceneManager", SceneManager);
  Injectable::DeclareDependencies(d);
}

}  // namespace world
