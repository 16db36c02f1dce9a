#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/world.h"
#include "toolkit/animation/animator_state_handler.h"

namespace {

// A character: a looping walk and run, switched by a bool, with a handler that fires a point per loop.
std::shared_ptr<const engine::AnimatorController> CharacterController() {
  engine::AnimatorControllerData data;
  engine::AnimatorParameter run;
  run.name = "Run";
  run.type = engine::AnimatorParameterType::Bool;
  engine::AnimatorParameter random;
  random.name = "Random";
  data.parameters = {run, random};
  engine::AnimatorLayerData layer;
  layer.name = "Base Layer";
  for (const char* name : {"Walk", "Run"}) {
    engine::AnimatorStateData state;
    state.name = name;
    state.length = 1.f;
    state.loop = true;
    layer.states.push_back(state);
  }
  engine::AnimatorTransitionData toRun;
  toRun.from = "Walk";
  toRun.to = "Run";
  toRun.duration = 0.2f;
  toRun.conditions = {{"Run", engine::AnimatorConditionMode::If, 0.f}};
  engine::AnimatorTransitionData toWalk = toRun;
  toWalk.from = "Run";
  toWalk.to = "Walk";
  toWalk.conditions = {{"Run", engine::AnimatorConditionMode::IfNot, 0.f}};
  layer.transitions = {toRun, toWalk};
  data.layers.push_back(layer);
  return std::make_shared<const engine::AnimatorController>(data, "Character");
}

// The owner of a handler, as a character's controller drives it once per frame.
class HandlerDriver : public engine::Behaviour {
 public:
  explicit HandlerDriver(engine::Animator& animator)
      : handler(engine::Ref<engine::Animator>::FromThis(&animator)) {
    handler.AddEnterHandler("Base Layer.Run", [this] { ++events; });
    handler.AddHandler("Base Layer.Walk", [this] { ++events; }, 0.5f);
    handler.AddHandler("Base Layer.Run", [this] { ++events; }, 0.25f);
    handler.AddLeaveHandler("Base Layer.Walk", [this] { ++events; });
  }
  toolkit::AnimatorStateHandler handler;
  int events = 0;
  int frame = 0;

 protected:
  void Update() override {
    // Every character switches between walking and running every 45 frames.
    if (++frame % 45 == 0) handler["Run"] = !handler["Run"];
    handler.Update();
  }
};

// One frame of N characters, each with an animator and a handler with timed, enter and leave callbacks.
void BM_AnimatedCharactersFrame(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::World& world = engine.GetWorld();
  auto controller = CharacterController();
  std::vector<HandlerDriver*> drivers;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node* node = world.CreateNode("Character");
    auto* animator = node->AddComponent<engine::Animator>(controller);
    drivers.push_back(node->AddComponent<HandlerDriver>(*animator));
  }
  engine.RunFrames(60, 1.f / 30);
  for (auto _ : state) engine.Step(1.f / 30);
  long events = 0;
  for (auto* d : drivers) events += d->events;
  state.counters["events"] = static_cast<double>(events);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatedCharactersFrame)->Arg(500);

}  // namespace
