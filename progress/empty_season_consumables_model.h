/*
 * Gives the collecting code neutral answers, so it runs without checking for a season. Definition
 * lookups still go to the database, while chance, parameter and possession are constants. Expiry
 * and currency are answered in the source file, which also logs the question as an error.
 */
#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "progress/i_season_consumables_model.h"
#include "progress/season_consumables_db.h"

namespace progress {

// The season consumables while the game has no season service: the definitions come from the design data,
// and the player holds none.
class EmptySeasonConsumablesModel final : public core::di::Injectable, public ISeasonConsumablesModel {
 public:
  // May be null: the lookups by type and by id then return null.
  std::shared_ptr<progress::SeasonConsumablesDb> SeasonConsumablesDb;

  bool HasConsumable(SeasonConsumableType) const override { return false; }
  const SeasonConsumable* GetSeasonConsumableByType(SeasonConsumableType type) const override;
  // A bonus built by adding this chance stays unchanged.
  std::int32_t GetConsumableIntChance(SeasonConsumableType) const override { return 0; }
  std::optional<std::int32_t> GetConsumableParameter(SeasonConsumableType) const override { return std::nullopt; }
  std::optional<core::DateTime> GetExpireTime(SeasonConsumableType type) const override;
  std::optional<app::CurrencyType> GetConsumableCurrency(SeasonConsumableType type) const override;
  const SeasonConsumable* IsSeasonConsumable(std::string_view id) const override {
    return SeasonConsumablesDb ? SeasonConsumablesDb->GetById(id) : nullptr;
  }
  engine::Event<>& ConsumableChanged() override { return consumableChanged_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SeasonConsumablesDb", SeasonConsumablesDb);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  // Nothing in this class raises it; it is here so that listeners have an event to subscribe to.
  engine::Event<> consumableChanged_;
};

}  // namespace progress
