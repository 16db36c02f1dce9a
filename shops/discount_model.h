#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/definitions/upgrade_db.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "engine/event.h"

namespace shops {

// The discount ladder of each showcase: the saved level and spending, and the design table's percent and
// requirement of each level. A missing state counts as the top of the ladder, a missing table as no discount.
// Nothing in the game changes a saved level. Main thread only.
class DiscountModel : public core::di::Injectable, public core::di::IDependent {
 public:
  // The 2D shop window refreshes on it; nothing raises it.
  engine::Event<> DataUpdated;
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::UpgradeDB> UpgradeDb;

  // Takes the saved states and adds one at level 0 for each design showcase without one (again whenever the
  // game state is replaced).
  void OnInjected() override;
  void OnDispose() override;

  std::int32_t GetCurrentDiscountLevel(const std::string& id) const;
  std::int32_t GetCurrentDiscountPercent(const std::string& id) const;
  std::int32_t GetNextDiscountPercent(const std::string& id) const;
  bool GetIfIsMaxLevel(const std::string& id) const;
  std::int32_t GetCurrencySoftSpentTotal(const std::string& id) const;
  std::int32_t GetLastCurrencySoftSpentRequirement(const std::string& id) const;
  std::int32_t GetNextCurrencySoftSpentRequirement(const std::string& id) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("UpgradeDb", UpgradeDb);
    Injectable::DeclareDependencies(d);
  }

 private:
  void AddMissingStates();
  const DiscountState* FindState(const std::string& id) const;
  const app::DiscountUpgradeDefinition* FindDefinition(const std::string& id) const;
  // The table entry at the saved level; the level is clamped into the table with an error line (a save may
  // carry a level of a longer table). None for an empty table.
  const app::DiscountLevelDefinition* CurrentEntry(const std::string& id, const DiscountState& state,
                                                   const app::DiscountUpgradeDefinition& definition) const;
  // The entry at the current level: none, with the data error, without a table; the first entry, with the
  // state error, without a saved state.
  const app::DiscountLevelDefinition* CurrentLevelEntry(const std::string& id) const;
  // The entry above the current one; none, with the maxed line, at the top.
  const app::DiscountLevelDefinition* NextEntry(const std::string& id) const;

  app::GameState::List<DiscountState>* _discountStates = nullptr;
};

}  // namespace shops
