#include <benchmark/benchmark.h>

#include <string>

#include "engine/preferences.h"
#include "engine/temp_folder.h"

namespace {

// The durable save of a large game state: one changed 200 KB string value per Save().
void BM_PreferencesSaveLargeGameState(benchmark::State& state) {
  engine::TempFolder folder("glimmerhold-bench");
  engine::Preferences prefs(folder / engine::Preferences::kFileName);
  std::string gameState(200 * 1024, 'x');
  std::size_t edit = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gameState[edit++ % gameState.size()] ^= 1;
    prefs.SetString("GameState", gameState);
    state.ResumeTiming();
    if (!prefs.Save()) state.SkipWithError("Save failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gameState.size()));
}
BENCHMARK(BM_PreferencesSaveLargeGameState)->Unit(benchmark::kMillisecond);

}  // namespace
