#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <type_traits>
#include <utility>

namespace bench {

// Runs `ours` and `reference` alternately in every iteration, so both see the same machine state, and
// reports their mean times and the ratio ours / reference. What each returns (a text, a loaded state) is
// destroyed after both are timed: freeing a loaded state is not part of loading it.
struct NothingToPrepare {
  void operator()() const {}
};

// `prepare` runs untimed before each pair: it puts back what the timed calls used up.
template <class Prepare, class Ours, class Reference>
void SideBySide(benchmark::State& state, Prepare&& prepare, Ours&& ours, Reference&& reference) {
  using Clock = std::chrono::steady_clock;
  double oursSeconds = 0.0, referenceSeconds = 0.0;
  for (auto _ : state) {
    if constexpr (!std::is_same_v<std::decay_t<Prepare>, NothingToPrepare>) {
      state.PauseTiming();
      prepare();
      state.ResumeTiming();
    }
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

template <class Ours, class Reference>
void SideBySide(benchmark::State& state, Ours&& ours, Reference&& reference) {
  SideBySide(state, NothingToPrepare{}, std::forward<Ours>(ours), std::forward<Reference>(reference));
}

}  // namespace bench
