#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "toolkit/pool/pool_manager.h"
#include "toolkit/pool/prefab_fx.h"
#include "toolkit/toolkit_components.h"

namespace {

// An effect template as the game ships them: the player on the root, a looping emitter and a one-shot burst
// below it.
std::shared_ptr<const engine::Template> EffectTemplate() {
  return engine::Template::FromJson(nlohmann::json::parse(R"({"root": {"name": "Sparkle", "components": [
      {"type": "PrefabFX"}, {"type": "ParticleSystem", "fields": {"duration": 2, "loop": true, "startLifetime": 1}}],
      "children": [{"name": "Burst", "components": [
      {"type": "ParticleSystem", "fields": {"duration": 0.5, "startLifetime": 0.5}}]}]}})"),
                                    "Sparkle");
}

struct Scene {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  std::shared_ptr<toolkit::PoolManager> pool;
  std::shared_ptr<const engine::Template> effect;
  std::vector<engine::Node*> characters;
  std::vector<std::shared_ptr<toolkit::PoolObject>> playing;

  explicit Scene(int count) {
    toolkit::RegisterToolkitComponents();
    pool = std::make_shared<toolkit::PoolManager>();
    effect = EffectTemplate();
    for (int i = 0; i < count; ++i) {
      characters.push_back(engine.GetWorld().CreateNode("Character"));
      Play(i);
    }
  }
  void Play(int i) {
    auto object = pool->Pop(effect, glm::vec3(0.f), &characters[static_cast<std::size_t>(i)]->GetTransform(), true);
    object->GetInstance()->GetComponent<toolkit::PrefabFX>()->Play(nullptr);
    if (playing.size() <= static_cast<std::size_t>(i)) playing.resize(static_cast<std::size_t>(i) + 1);
    playing[static_cast<std::size_t>(i)] = std::move(object);
  }
  // The way the effect container stops an effect: stop with clearing, hide, give back.
  void Stop(int i) {
    auto& object = playing[static_cast<std::size_t>(i)];
    engine::Node* node = object->GetInstance();
    node->GetComponent<toolkit::PrefabFX>()->Stop(true);
    node->SetActive(false);
    pool->Push(*object, true, false);
  }
};

// One frame with N pooled effects playing (their finish tests and particle timing).
void BM_FrameWithPooledEffects(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  scene.engine.Step(1.f / 30);
  for (auto _ : state) scene.engine.Step(1.f / 30);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithPooledEffects)->Arg(200);

// Replaying every one of N effects (stop, back to the pool, pop the same copy, play) and one frame.
void BM_ReplayPooledEffects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene(count);
  scene.engine.Step(1.f / 30);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      scene.Stop(i);
      scene.Play(i);
    }
    scene.engine.Step(1.f / 30);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplayPooledEffects)->Arg(200);

}  // namespace
