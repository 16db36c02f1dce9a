#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/world.h"

namespace {

// One frame of N running tweens, each on its own node: local moves, scales and rotations in endless yo-yo
// loops, so that every frame advances and writes all of them.
void BM_FrameOfRunningTweens(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::World& world = engine.GetWorld();
  engine::TweenManager& tweens = engine.GetTweens();
  for (int i = 0; i < state.range(0); ++i) {
    engine::Transform& t = world.CreateNode("Node")->GetTransform();
    switch (i % 3) {
      case 0: tweens.LocalMoveY(t, 15.f, 0.25f).SetLoops(-1, engine::LoopType::Yoyo); break;
      case 1: tweens.Scale(t, 1.1f, 0.2f).SetLoops(-1, engine::LoopType::Yoyo); break;
      default:
        tweens.Rotate(t, {0.f, 0.f, 90.f}, 0.5f).SetEase(engine::Ease::InOutCubic).SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  engine.Step(1.f / 30);
  for (auto _ : state) tweens.Update(1.f / 30);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfRunningTweens)->Arg(1000);

}  // namespace
