/*
 * Times reading localized texts by key: a CSV table is built in memory and loaded, one language is
 * selected, and prebuilt keys are looked up in turn, all setup staying outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/localization/localization.h"
#include "engine/preferences.h"

namespace {

constexpr int kKeys = 2000;
constexpr int kLookups = 100000;

// 100,000 lookups spread over a 2,000-key, two-language table, the second language selected.
void BM_LocalizationGet(benchmark::State& state) {
  engine::ScopedPreferences prefs;
  app::ScopedLocalization localization;
  std::string table = "KEY,English,Russian\n";
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) {
    keys.push_back("SCRIPTABLE_TEXTDB_TEXT_KEY_" + std::to_string(i));
    // The second text is quoted because it contains a comma, which would otherwise split the cell.
    table += keys.back() + ",English text number " + std::to_string(i) + ",\"Russian text, number " +
             std::to_string(i) + "\"\n";
  }
  if (!app::Localization::LoadCSV(std::span(reinterpret_cast<const std::uint8_t*>(table.data()), table.size())))
    state.SkipWithError("the table did not load");
  app::Localization::language("Russian");

  for (auto _ : state) {
    // The index wraps, so one iteration reads each key 100000 / 2000 = 50 times.
    for (int i = 0; i < kLookups; ++i) benchmark::DoNotOptimize(app::Localization::Get(keys[i % kKeys]));
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LocalizationGet)->Unit(benchmark::kMillisecond);

}  // namespace
