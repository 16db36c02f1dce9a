/*
 * Answers bonus questions from the bait alone and turns spawn weights into whole percentages. A
 * lookup by group name ends in the overload that takes the group, and a dependency it needs but
 * lacks gives a bonus of 0. The re-weighting is a free function without state that rewrites the
 * caller's list in place.
 */
#include "progress/default_subseasons_manager.h"

#include <cmath>
#include <cstddef>

#include "engine/log.h"

namespace progress {

std::int32_t DefaultSubseasonsManager::GetAdditionalChance(const app::CollectibleGroup& group, ModType) {
  if (!group.IsRareable() || !SeasonConsumablesModel) return 0;
  return SeasonConsumablesModel->GetConsumableIntChance(SeasonConsumableType::Bait);
}

std::int32_t DefaultSubseasonsManager::GetAdditionalChance(const std::string& groupName, ModType modType) {
  const app::CollectibleGroup* group = CollectableGroupsDB ? CollectableGroupsDB->GetByID(groupName) : nullptr;
  return group ? GetAdditionalChance(*group, modType) : 0;
}

void DefaultSubseasonsManager::SendRatingPoints(float) {
  engine::Log::Info("[SubseasonsManager] No subseason runs: no rating points are sent");
}

// Weights {1, 1} with extras {25, 0} give shares 75 and 50; the boosted 75 stays, the other is
// scaled by 25 / 50, so the result is {75, 25}.
std::vector<std::int32_t>& RecalcSpawnWeights(std::vector<std::int32_t>& weights,
                                              const std::vector<std::int32_t>& additionalPercents) {
  // 32-bit float on purpose: the balance of the draws was tuned with it. A divisor of 0 makes its factor 0,
  // so no NaN reaches the conversion to whole numbers.
  auto extraOf = [&](std::size_t i) { return i < additionalPercents.size() ? additionalPercents[i] : 0; };
  float total = 0.f;
  for (std::int32_t weight : weights) total += static_cast<float>(weight);
  std::vector<float> shares(weights.size());
  float boostedSum = 0.f;
  float otherSum = 0.f;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const float share = total != 0.f ? static_cast<float>(weights[i]) * 100.f / total : 0.f;
    shares[i] = share + static_cast<float>(extraOf(i));
    (extraOf(i) != 0 ? boostedSum : otherSum) += shares[i];
  }
  // Boosted shares that sum to more than 100 are scaled down together to 100, which leaves 0 for
  // the others.
  const float boostedTarget = boostedSum < 100.f ? boostedSum : 100.f;
  const float boostedFactor = boostedSum != 0.f ? boostedTarget / boostedSum : 0.f;
  const float otherFactor = otherSum != 0.f ? (100.f - boostedTarget) / otherSum : 0.f;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const float scaled = shares[i] * (extraOf(i) != 0 ? boostedFactor : otherFactor);
    // Rounding down can leave the sum under 100: {1, 1, 1} without extras becomes 33 each, 99 in
    // all.
    weights[i] = static_cast<std::int32_t>(std::floor(scaled));
  }
  return weights;
}

}  // namespace progress
