#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/state/game_state.h"
#include "app/state/game_state_actualizer.h"
#include "app/state/json_utils.h"
#include "bench/side_by_side.h"
#include "tests/app/state/late_game_state.h"

namespace {

void BM_SaveGameState(benchmark::State& state) {
  const app::GameState gameState = app::testing::LateGameState();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = app::JsonUtils::GetJsonString(gameState);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SaveGameState)->Unit(benchmark::kMillisecond);

// The tree road of a load: parse, migrate, strict read into a fresh record.
void BM_LoadGameState(benchmark::State& state) {
  const std::string text = app::JsonUtils::GetJsonString(app::testing::LateGameState());
  const app::GameStateActualizer actualizer;
  for (auto _ : state) {
    auto tree = app::JsonUtils::Parse(text);
    bool ok = tree && actualizer.ActualizeJson(*tree);
    app::GameState loaded;
    ok = ok && app::JsonUtils::FillFromTree(loaded, *tree);
    if (!ok) state.SkipWithError("the late-game state did not load");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadGameState)->Unit(benchmark::kMillisecond);

}  // namespace
namespace {

// The parse alone: most of a load's time is the JSON tree itself.
void BM_ParseGameStateText(benchmark::State& state) {
  const std::string text = app::JsonUtils::GetJsonString(app::testing::LateGameState());
  for (auto _ : state) {
    auto tree = app::JsonUtils::Parse(text);
    benchmark::DoNotOptimize(tree);
  }
}
BENCHMARK(BM_ParseGameStateText)->Unit(benchmark::kMillisecond);

}  // namespace
namespace {

using bench::SideBySide;

// The save against dumping a tree of the same text that is already built.
void BM_SaveVersusTreeDump(benchmark::State& state) {
  const app::GameState gameState = app::testing::LateGameState();
  const app::Json tree = app::Json::parse(app::JsonUtils::GetJsonString(gameState));
  std::size_t bytes = 0;
  SideBySide(
      state,
      [&] {
        std::string text = app::JsonUtils::GetJsonString(gameState);
        bytes = text.size();
        return text;
      },
      [&] { return tree.dump(); });
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveVersusTreeDump)->Unit(benchmark::kMillisecond);

// The load of a current save (parse, version check, strict read into a fresh record) against a plain DOM
// parse of the same text by the parser it uses.
void BM_LoadVersusDomParse(benchmark::State& state) {
  const std::string text = app::JsonUtils::GetJsonString(app::testing::LateGameState());
  simdjson::dom::parser parser;
  SideBySide(
      state,
      [&] {
        auto loaded = std::make_unique<app::GameState>();
        if (!app::JsonUtils::LoadGameState(text, *loaded)) state.SkipWithError("the late-game state did not load");
        return loaded;
      },
      [&] {
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("simdjson refused the text");
        return root;
      });
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadVersusDomParse)->Unit(benchmark::kMillisecond);

// The same current save through the tree road (what every load did before), against the straight one.
void BM_TreeLoadVersusStraightLoad(benchmark::State& state) {
  const std::string text = app::JsonUtils::GetJsonString(app::testing::LateGameState());
  SideBySide(
      state,
      [&] {
        auto loaded = std::make_unique<app::GameState>();
        if (!app::JsonUtils::LoadGameStateThroughTree(text, *loaded)) state.SkipWithError("the tree road failed");
        return loaded;
      },
      [&] {
        auto loaded = std::make_unique<app::GameState>();
        if (!app::JsonUtils::LoadGameState(text, *loaded)) state.SkipWithError("the straight road failed");
        return loaded;
      });
}
BENCHMARK(BM_TreeLoadVersusStraightLoad)->Unit(benchmark::kMillisecond);

// An older save takes the migration road: parse, migrate, strict read.
void BM_LoadVersion4Save(benchmark::State& state) {
  app::Json tree = app::Json::parse(app::JsonUtils::GetJsonString(app::testing::LateGameState()));
  tree["JSonVersion"] = 4;
  tree["ScenarioSaves"]["Unlock1_Tutorial"] =
      app::Json::parse(R"({"ScenarioName":"Unlock1_Tutorial","TimePointer":"","SavedStateName":null,"ExecutedActions":[]})");
  const std::string text = tree.dump();
  for (auto _ : state) {
    app::GameState loaded;
    if (!app::JsonUtils::LoadGameState(text, loaded)) state.SkipWithError("the version-4 state did not load");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadVersion4Save)->Unit(benchmark::kMillisecond);

}  // namespace
