#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

// Runs `ours` and `reference` alternately in every iteration, so both see the same machine state, and
// reports their mean times and the ratio ours / reference. What each returns (a text, a loaded state) is
// destroyed after both are timed: freeing a loaded state is not part of loading it.
template <class Ours, class Reference>
void SideBySide(benchmark::State& state, Ours&& ours, Reference&& reference) {
  using Clock = std::chrono::steady_clock;
  double oursSeconds = 0.0, referenceSeconds = 0.0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto oursResult = ours();
    auto middle = Clock::now();
    auto referenceResult = reference();
    auto end = Clock::now();
    benchmark::DoNotOptimize(oursResult);
    benchmark::DoNotOptimize(referenceResult);
    oursSeconds += std::chrono::duration<double>(middle - start).count();
    referenceSeconds += std::chrono::duration<double>(end - middle).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = oursSeconds / n * 1e3;
  state.counters["reference_ms"] = referenceSeconds / n * 1e3;
  state.counters["ratio"] = referenceSeconds > 0.0 ? oursSeconds / referenceSeconds : 0.0;
}

}  // namespace bench
