#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "progress/i_season_consumables_model.h"
#include "progress/i_subseasons_manager.h"

namespace progress {

// The subseasons until their own manager is registered: no subseason runs, so a bonus is only the bait's
// (none while no season is open). Sends nothing anywhere.
class DefaultSubseasonsManager final : public core::di::Injectable, public ISubseasonsManager {
 public:
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;
  std::shared_ptr<ISeasonConsumablesModel> SeasonConsumablesModel;

  std::int32_t GetAdditionalChance(const app::CollectibleGroup& group, ModType modType) override;
  std::int32_t GetAdditionalChance(const std::string& groupName, ModType modType) override;
  std::vector<std::int32_t>& RecalcWeights(std::vector<std::int32_t>& weights,
                                           const std::vector<std::int32_t>& additionalPercents) override {
    return RecalcSpawnWeights(weights, additionalPercents);
  }
  void SendRatingPoints(float points) override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("CollectableGroupsDB", CollectableGroupsDB);
    d("SeasonConsumablesModel", SeasonConsumablesModel);
    core::di::Injectable::DeclareDependencies(d);
  }
};

}  // namespace progress
