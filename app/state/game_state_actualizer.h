#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/state/game_state_converters.h"
#include "app/state/json_utils.h"

namespace app {

// Brings a parsed stored game state up to the current version, one conversion step after another.
class GameStateActualizer {
 public:
  static constexpr std::int32_t TargetJsonVersion = 5;
  static constexpr int MaxSteps = 1000;

  GameStateActualizer();

  // Rewrites `tree` in place. False ("not converted to last version") when a version has no step and is not
  // the current one. A tree that started below the current version and reached it is completed with the
  // fresh record's values for the top-level members that no step produces, so an older player's progress
  // reads as a current record; where the rest of the tree says otherwise, the filled-in value follows it.
  bool ActualizeJson(Json& tree, std::string* error = nullptr) const;

  // "JSonVersion" when it holds a JSON integer, else 0.
  static std::int64_t VersionOf(const Json& tree);

 private:
  void CompleteOlderTree(Json& tree) const;
  // The value a missing member is completed with: the fresh one, unless the tree contradicts it.
  static Json CompletionOf(const Json& tree, const std::string& member, const Json& freshValue);

  std::vector<std::unique_ptr<IDataConverter>> converters_;
};

}  // namespace app
