#pragma once

#include <map>
#include <memory>

#include "app/definitions/npc_db.h"
#include "app/scenes/scene_manager.h"
#include "domain/world/interactive_object_id.h"
#include "shops/i_shops_manager.h"
#include "ui/gui_root.h"
#include "ui/i_dialogue_mediator.h"
#include "world/interactive_objects_db.h"

namespace world {

// What a tap on an object of one kind does when no script takes it. Made once by the interactive objects'
// manager; each holds only what its behaviour needs.
class IInteractiveObjectController {
 public:
  virtual ~IInteractiveObjectController() = default;
  virtual void PlayDefaultBehaviour(InteractiveObjectID id) = 0;
};

// A character says its phrases in turn, then repeats the last one; the counters live for the run only.
class NpcController final : public IInteractiveObjectController {
 public:
  NpcController(std::shared_ptr<app::NpcDB> npcDB, std::shared_ptr<ui::IDialogueMediator> dialogueMediator)
      : _npcDB(std::move(npcDB)), _dialogueMediator(std::move(dialogueMediator)) {}
  void PlayDefaultBehaviour(InteractiveObjectID id) override;

 private:
  std::shared_ptr<app::NpcDB> _npcDB;
  std::shared_ptr<ui::IDialogueMediator> _dialogueMediator;
  std::map<InteractiveObjectID, std::size_t> _mumbleCounter;
};

// The window of one kind opens on the object's unlock, upgrade or 2D shop, handed over in the root's
// temporary values.
class UnlockController final : public IInteractiveObjectController {
 public:
  UnlockController(std::shared_ptr<ui::IGuiRoot> guiRoot, std::shared_ptr<InteractiveObjectsDB> db)
      : _guiRoot(std::move(guiRoot)), _interactiveObjectsDB(std::move(db)) {}
  void PlayDefaultBehaviour(InteractiveObjectID id) override;

 private:
  std::shared_ptr<ui::IGuiRoot> _guiRoot;
  std::shared_ptr<InteractiveObjectsDB> _interactiveObjectsDB;
};

class LocationUpgradeController final : public IInteractiveObjectController {
 public:
  LocationUpgradeController(std::shared_ptr<ui::IGuiRoot> guiRoot, std::shared_ptr<InteractiveObjectsDB> db)
      : _guiRoot(std::move(guiRoot)), _interactiveObjectsDB(std::move(db)) {}
  void PlayDefaultBehaviour(InteractiveObjectID id) override;

 private:
  std::shared_ptr<ui::IGuiRoot> _guiRoot;
  std::shared_ptr<InteractiveObjectsDB> _interactiveObjectsDB;
};

class Shop2DController final : public IInteractiveObjectController {
 public:
  Shop2DController(std::shared_ptr<ui::IGuiRoot> guiRoot, std::shared_ptr<InteractiveObjectsDB> db)
      : _guiRoot(std::move(guiRoot)), _interactiveObjectsDB(std::move(db)) {}
  void PlayDefaultBehaviour(InteractiveObjectID id) override;

 private:
  std::shared_ptr<ui::IGuiRoot> _guiRoot;
  std::shared_ptr<InteractiveObjectsDB> _interactiveObjectsDB;
};

// The heroine walks into the object's 3D shop.
class ShopController final : public IInteractiveObjectController {
 public:
  ShopController(std::shared_ptr<shops::IShopsManager> shopsManager, std::shared_ptr<InteractiveObjectsDB> db)
      : _shopsManager(std::move(shopsManager)), _interactiveObjectsDB(std::move(db)) {}
  void PlayDefaultBehaviour(InteractiveObjectID id) override;

 private:
  std::shared_ptr<shops::IShopsManager> _shopsManager;
  std::shared_ptr<InteractiveObjectsDB> _interactiveObjectsDB;
};

// The heroine goes up to the attic, to its start point.
class AtticEntranceController final : public IInteractiveObjectController {
 public:
  explicit AtticEntranceController(std::shared_ptr<app::ISceneManager> sceneManager)
      : _sceneManager(std::move(sceneManager)) {}
  void PlayDefaultBehaviour(InteractiveObjectID id) override;

 private:
  std::shared_ptr<app::ISceneManager> _sceneManager;
};

}  // namespace world
