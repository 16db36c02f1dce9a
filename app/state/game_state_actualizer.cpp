#include "app/state/game_state_actualizer.h"

#include <limits>

#include "app/state/game_state.h"
#include "engine/log.h"

namespace app {

GameStateActualizer::GameStateActualizer() {
  converters_.push_back(std::make_unique<GameState0To1Converter>());
  converters_.push_back(std::make_unique<GameState1To2Converter>());
  converters_.push_back(std::make_unique<GameState2To3Converter>());
  converters_.push_back(std::make_unique<GameState3To4Converter>());
  converters_.push_back(std::make_unique<GameState4To5Converter>());
}

std::int64_t GameStateActualizer::VersionOf(const Json& tree) {
  if (!tree.is_object()) return 0;
  auto it = tree.find("JSonVersion");
  if (it == tree.end()) return 0;
  if (it->is_number_unsigned()) {
    auto u = it->get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                                   : static_cast<std::int64_t>(u);
  }
  return it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

bool GameStateActualizer::ActualizeJson(Json& tree, std::string* error) const {
  auto fail = [&] {
    if (error) *error = "not converted to last version";
    return false;
  };
  if (!tree.is_object()) return fail();
  const std::int64_t startVersion = VersionOf(tree);
  for (int step = 0; step < MaxSteps; ++step) {
    const std::int64_t version = VersionOf(tree);
    const IDataConverter* converter = nullptr;
    for (const auto& c : converters_) {
      if (c->FromVersion() == version) {
        converter = c.get();
        break;
      }
    }
    if (!converter) {
      if (version != TargetJsonVersion) return fail();
      if (startVersion < TargetJsonVersion) CompleteOlderTree(tree);
      return true;
    }
    converter->Convert(tree);
  }
  // A step that keeps failing before it raises the version ends here, with the tree as it is.
  return true;
}

namespace {

// True when the tree stores the progress of at least one scenario (older maps may lead with a type name).
bool HoldsScenarioProgress(const Json& tree) {
  auto saves = tree.find("ScenarioSaves");
  if (saves == tree.end() || !saves->is_object()) return false;
  for (auto it = saves->begin(); it != saves->end(); ++it)
    if (it.key() != "$type" && it.value().is_object()) return true;
  return false;
}

}  // namespace

void GameStateActualizer::CompleteOlderTree(Json& tree) const {
  // Older clothes members that the current record keeps elsewhere.
  tree.erase("ClothesDatas");
  tree.erase("PurchasedClothes");
  tree.erase("HatsDatas");
  const Json fresh = JsonUtils::ToTree(GameState());
  std::string added;
  for (auto it = fresh.begin(); it != fresh.end(); ++it) {
    if (tree.contains(it.key())) continue;
    tree[it.key()] = CompletionOf(tree, it.key(), it.value());
    added += added.empty() ? it.key() : ", " + it.key();
  }
  if (!added.empty()) engine::Log::Info("[GameStateActualizer] Older save completed with fresh values for: " + added);
}

Json GameStateActualizer::CompletionOf(const Json& tree, const std::string& member, const Json& freshValue) {
  // A player whose save holds scenario progress has been given the first scenario; the fresh false would
  // make the scenario runner start the tutorial over.
  if (member == "FirstScenarioGiven" && HoldsScenarioProgress(tree)) {
    engine::Log::Info("[GameStateActualizer] FirstScenarioGiven is taken as true: the save holds scenario progress");
    return true;
  }
  return freshValue;
}

}  // namespace app
