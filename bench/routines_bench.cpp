#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/enumerable_extensions.h"
#include "core/random.h"
#include "core/random_utils.h"
#include "core/routines/routine.h"
#include "core/routines/routines_set.h"
#include "core/routines/wait.h"

namespace {

core::Enumerator Forever() {
  while (true) co_yield nullptr;
}

// One frame of the routine executor: a set of long-running routines, each stepped once. The set's pass
// reuses its buffer, so a steady frame does not allocate.
void BM_RoutinesSetFrame(benchmark::State& state) {
  core::RoutinesSet set;
  for (int i = 0; i < state.range(0); ++i) set.Add(std::make_shared<core::Routine>(Forever()));
  for (auto _ : state) benchmark::DoNotOptimize(set.MoveNext());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesSetFrame)->Arg(100)->Arg(10000);

// A routine waiting on a condition: each frame checks the wait at the top of its stack.
void BM_RoutineWaitingFrame(benchmark::State& state) {
  bool done = false;
  auto routine = core::Routine::Run(std::shared_ptr<core::IEnumerator>(core::Wait::Until([&] { return done; })));
  for (auto _ : state) benchmark::DoNotOptimize(routine->MoveNext());
}
BENCHMARK(BM_RoutineWaitingFrame);

// The collectable-group roll: a weighted choice over the groups of a location.
void BM_WeightedRandomElement(benchmark::State& state) {
  core::RandomUtils::SetGenerator(std::make_unique<core::SystemRandom>(1));
  std::vector<int> weights(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = static_cast<int>(i % 7);
  for (auto _ : state)
    benchmark::DoNotOptimize(core::EnumerableExtensions::RandomElement(weights, [](int w) { return w; }));
  core::RandomUtils::SetGenerator(nullptr);
}
BENCHMARK(BM_WeightedRandomElement)->Arg(16)->Arg(1000);

}  // namespace
