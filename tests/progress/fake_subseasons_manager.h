#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "progress/i_subseasons_manager.h"

namespace progress::testing {

// Subseason bonuses set by the test; the re-weighting is the real one, and every list of weights handed to
// it is kept as it came.
struct FakeSubseasons final : ISubseasonsManager {
  std::map<std::pair<std::string, ModType>, std::int32_t> bonus;
  std::vector<std::vector<std::int32_t>> handed;

  std::int32_t GetAdditionalChance(const app::CollectibleGroup& group, ModType modType) override {
    return GetAdditionalChance(group.Name, modType);
  }
  std::int32_t GetAdditionalChance(const std::string& groupName, ModType modType) override {
    auto it = bonus.find({groupName, modType});
    return it == bonus.end() ? 0 : it->second;
  }
  std::vector<std::int32_t>& RecalcWeights(std::vector<std::int32_t>& weights,
                                           const std::vector<std::int32_t>& additionalPercents) override {
    handed.push_back(weights);
    return RecalcSpawnWeights(weights, additionalPercents);
  }
  void SendRatingPoints(float points) override { sent.push_back(points); }
  std::vector<float> sent;
};

}  // namespace progress::testing
