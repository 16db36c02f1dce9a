#include <benchmark/benchmark.h>

#include <memory>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

struct Counter : engine::Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

// One frame over N behaviours, each on its own node, with a trivial Update.
void BM_FrameOverComponents(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::World& world = engine.GetWorld();
  for (int i = 0; i < state.range(0); ++i) world.CreateNode("Node")->AddComponent<Counter>();
  engine.Step(1.f / 30);
  for (auto _ : state) engine.Step(1.f / 30);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOverComponents)->Arg(10000);

// The leaf's world position in a chain of N nodes, after its root moved (every level recomputes).
void BM_WorldPositionAfterRootMoves(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::World& world = engine.GetWorld();
  engine::Node* root = world.CreateNode("Root");
  engine::Node* leaf = root;
  for (int i = 0; i < state.range(0); ++i) {
    leaf = world.CreateNode("Link", leaf);
    leaf->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    leaf->GetTransform().SetLocalEulerAngles({0.f, 5.f, 0.f});
  }
  float x = 0.f;
  for (auto _ : state) {
    root->GetTransform().SetLocalPosition({x += 1.f, 0.f, 0.f});
    benchmark::DoNotOptimize(leaf->GetTransform().GetPosition());
  }
}
BENCHMARK(BM_WorldPositionAfterRootMoves)->Arg(100);

// The same read when nothing moved: served from the cache.
void BM_WorldPositionCached(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::World& world = engine.GetWorld();
  engine::Node* leaf = world.CreateNode("Root");
  for (int i = 0; i < state.range(0); ++i) leaf = world.CreateNode("Link", leaf);
  for (auto _ : state) benchmark::DoNotOptimize(leaf->GetTransform().GetPosition());
}
BENCHMARK(BM_WorldPositionCached)->Arg(100);

}  // namespace
