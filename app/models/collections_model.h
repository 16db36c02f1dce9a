#pragma once

#include <memory>

#include "app/items/collectable_groups_db.h"
#include "app/state/game_state.h"
#include "app/state/pedia_collection.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"

namespace app {

// The encyclopedia record, which collecting, the encyclopedia window and the attic read and fill.
class CollectionsModel final : public core::di::Injectable, public core::di::IDependent {
 public:
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<ISaveController> SaveController;

  void OnInjected() override;

  // The game state's record; null before injection.
  PediaCollection* Pedia() const { return pedia_; }
  // The cheat: every star level of every group (plants 1 and 4, familiars 1 to 4); pairs already present
  // are kept.
  void DEBUG_GetAllCollectables();

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CollectableGroupsDB", CollectableGroupsDB);
    d("SaveController", SaveController);
    Injectable::DeclareDependencies(d);
  }

 private:
  GameState* _gameState = nullptr;
  PediaCollection* pedia_ = nullptr;
};

}  // namespace app
