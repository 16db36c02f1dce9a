#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/definitions/npc_db.h"
#include "app/definitions/project_settings_db.h"
#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "progress/i_unlock_quests_mediator.h"
#include "shops/i_shops_manager.h"
#include "ui/gui_root.h"
#include "ui/i_dialogue_mediator.h"
#include "domain/world/i_character_control.h"
#include "world/i_interactive_object.h"
#include "world/i_interactive_objects_manager.h"
#include "world/interactive_object_controllers.h"
#include "world/interactive_objects_db.h"

namespace world {

// The one place that knows the tappable objects of the loaded location and the exits out of it, keeps the
// three saved flags per identity (visible, active, marked), and decides what a tap does: whether the
// heroine stands close enough, whether a script's listener takes it, and which default of the object's kind
// runs. Registered objects and teleporters are weak handles: a destroyed one reads as absent everywhere.
//
// A tap is taken by a script when the identity's active flag is set (not when it is only marked: a marked
// unlock or upgrade must open its window, the only road to collecting it). The active flag is saved while
// the listeners live in memory only, so after a restart an identity saved active takes taps for nobody until
// a script subscribes again. Container singleton; main thread.
class InteractiveObjectsManager final : public core::di::Injectable,
                                        public core::di::IDependent,
                                        public IInteractiveObjectsManager {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<world::ICharacterControl> CharacterControl;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDB;
  std::shared_ptr<ui::IDialogueMediator> DialogueMediator;
  std::shared_ptr<app::NpcDB> NpcDB;
  std::shared_ptr<world::InteractiveObjectsDB> InteractiveObjectsDB;
  std::shared_ptr<ui::IGuiRoot> GuiRoot;
  std::shared_ptr<shops::IShopsManager> ShopsManager;
  std::shared_ptr<progress::IUnlockQuestsMediator> UnlockQuestsMediator;
  std::shared_ptr<app::ISceneManager> SceneManager;

  InteractiveObjectsManager() = default;
  InteractiveObjectsManager(const InteractiveObjectsManager&) = delete;
  InteractiveObjectsManager& operator=(const InteractiveObjectsManager&) = delete;

  // Makes the controllers, takes the saved flag maps, follows the tracking state and the replaced state.
  void OnInjected() override;
  void OnDispose() override;

  engine::Event<>& OnRegisteredNpcChanged() override { return onRegisteredNpcChanged_; }
  void DEBUG_ShowAll() override;
  void RegisterInteractiveObject(const engine::Ref<IInteractiveObject>& object) override;
  void RegisterTeleport(const engine::Ref<PlayerTeleporter>& teleporter) override;
  void UnregisterInteractiveObject(const engine::Ref<IInteractiveObject>& object) override;
  void UnregisterTeleporter(const engine::Ref<PlayerTeleporter>& teleporter) override;
  // An id without a key: the error "Can't find interactive object with ID=<name>", nothing else.
  void SetIsVisible(InteractiveObjectID id, bool visible) override;
  void SetIsActive(InteractiveObjectID id, bool active);
  void SetIsMarked(InteractiveObjectID id, bool marked);
  // An id without a key: the same error, false.
  bool CheckIfVisible(InteractiveObjectID id) override;
  bool CheckIfActive(InteractiveObjectID id) override;
  void SubscribeClickListener(InteractiveObjectID id, ClickHandler handler) override;
  void UnsubscribeClickListener(InteractiveObjectID id, const ClickHandler& handler) override;
  bool GetNpcPositionOrTeleportIfExists(InteractiveObjectID id, glm::vec3& position) override;
  void ForceClick(InteractiveObjectID id, bool ignoreDistance) override;

  // A tap on the object of that id at that position (what every registered object's Clicked calls).
  void OnPersonClicked(InteractiveObjectID id, glm::vec3 position);
  // Adds the keys the saved maps lack, in declaration order: visible for the Npc kind, inactive, unmarked.
  void UpdateInteractiveObjects();

  // The live registered objects and teleporters, in registration order.
  std::vector<IInteractiveObject*> SceneObjects() const;
  std::vector<PlayerTeleporter*> SceneTeleporters() const;
  std::size_t ListenerCount(InteractiveObjectID id) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  using Flags = app::GameState::Map<InteractiveObjectID, bool>;

  void TakeFlags();
  // Stores the flag and tells every registered object of the id; false (with the error) for a missing key.
  template <class Tell>
  void SetFlag(Flags* flags, InteractiveObjectID id, bool value, Tell tell);
  bool ReadFlag(const Flags* flags, InteractiveObjectID id) const;
  IInteractiveObject* FirstObject(InteractiveObjectID id) const;
  IInteractiveObjectController& ControllerOf(InteractiveObjectType type);
  void OnStateReplaced();
  void OnTrackingState(InteractiveObjectID id, bool marked);
  glm::vec3 Heroine() const;

  std::unique_ptr<IInteractiveObjectController> _npcController, _shop2DController, _unlockController,
      _locationUpgradeController, _shopController, _atticEntranceController;
  engine::Event<> onRegisteredNpcChanged_;
  Flags* _interactiveObjectsIsActive = nullptr;
  Flags* _interactiveObjectsIsVisible = nullptr;
  Flags* _interactiveObjectsIsMarked = nullptr;
  std::map<InteractiveObjectID, std::vector<ClickHandler>> _listeners;
  std::vector<engine::Ref<IInteractiveObject>> _sceneNpcs;
  std::vector<engine::Ref<PlayerTeleporter>> _sceneTeleporters;
};

}  // namespace world
