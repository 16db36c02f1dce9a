#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/definitions/showcase_db.h"
#include "app/items/item_db.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "core/ordered_map.h"

namespace shops {

// The stock of the 2D shop window's showcases: the player's saved copy of each showcase opened so far,
// made from the design list the first time it is asked for and cleaned of wares that cannot be sold. The
// game never lowers a stock. Main thread only.
class ShowcaseModel : public core::di::Injectable, public core::di::IDependent {
 public:
  using Wares = core::OrderedMap<std::string, std::int32_t>;

  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::ShowcaseDB> ShowcaseDB;
  std::shared_ptr<app::ItemDB> ItemDB;

  void OnInjected() override;
  void OnDispose() override;

  // The saved stock of the showcase itself (not a copy), cleaned; a showcase neither saved nor designed
  // gives an empty stock that is not saved.
  Wares& GetWares(const std::string& showcaseID);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("ShowcaseDB", ShowcaseDB);
    d("ItemDB", ItemDB);
    Injectable::DeclareDependencies(d);
  }

 private:
  void TakeSavedStates();
  void Validate(Wares& wares) const;

  app::GameState::List<ShowcaseState>* _showcaseStates = nullptr;
  // Handed out for a showcase nobody knows; emptied at every such call.
  Wares _unknown;
};

}  // namespace shops
