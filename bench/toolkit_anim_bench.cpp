/*
 * Times one 1/30 s frame of many animated characters that keep switching between walking and
 * running. The first benchmark builds its controller in memory and lets a behaviour drive a state
 * handler whose callbacks add to a counter. The second writes controller, effect, event and
 * character files to a temporary folder, then loads the character as a template whose own
 * components react to the animation. Both populate the world and run warm-up frames before the
 * timed loop, so set-up stays out of the result. The second also replaces the log sink and uses
 * the pool singleton, which it restores and resets at the end.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/di/scene_object_builder.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "toolkit/animation/animation_components.h"
#include "toolkit/animation/animator_state_handler.h"
#include "toolkit/pool/pool_manager_singleton.h"
#include "toolkit/toolkit_components.h"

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
  // Copied from toRun, so the 0.2 duration carries over; the two ends and the condition are
  // replaced below.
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
  // The callbacks capture this, so the driver must stay at the address where it was built for as
  // long as the handler can fire.
  explicit HandlerDriver(engine::Animator& animator)
      : handler(engine::Ref<engine::Animator>::FromThis(&animator)) {
    handler.AddEnterHandler("Base Layer.Run", [this] { ++events; });
    // The states have length 1, so this point lies half-way through Walk and the one for Run a
    // quarter of the way in. A switch to Run concerns both the enter and the leave callback; the
    // switch back has neither.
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
    // Runs after the flip above, so the handler's update already sees the new value of the
    // parameter in the same frame.
    handler.Update();
  }
};

// One frame of N characters, each with an animator and a handler with timed, enter and leave callbacks.
void BM_AnimatedCharactersFrame(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine::World& world = engine.GetWorld();
  auto controller = CharacterController();
  // Plain pointers to components that live in the engine's world; they are read for the total
  // while the engine still exists.
  std::vector<HandlerDriver*> drivers;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node* node = world.CreateNode("Character");
    auto* animator = node->AddComponent<engine::Animator>(controller);
    drivers.push_back(node->AddComponent<HandlerDriver>(*animator));
  }
  // 60 frames are 2 s of animation, enough to take every character through its first switch, at
  // frame 45, before timing starts. All drivers count from 0, so they switch in the same frame.
  engine.RunFrames(60, 1.f / 30);
  for (auto _ : state) engine.Step(1.f / 30);
  // The total includes the warm-up events, because the counters are not cleared before the timed
  // loop.
  long events = 0;
  for (auto* d : drivers) events += d->events;
  state.counters["events"] = static_cast<double>(events);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatedCharactersFrame)->Arg(500);

// Parent folders are created first because an ofstream does not make them. The stream is a
// temporary that closes at the end of its statement, so the file is complete when the function
// returns.
void Put(const engine::TempFolder& folder, const std::filesystem::path& relative, std::string_view content) {
  std::filesystem::create_directories((folder / relative).parent_path());
  std::ofstream(folder / relative, std::ios::binary) << content;
}

// Switches its character between walking and running every 45 frames, offset by its number.
class Pacer : public engine::Behaviour {
 public:
  // Set from outside after creation to shift the phase: starting at 44 the first switch comes in
  // the first update, starting at 0 in the 45th.
  int frame = 0;

 protected:
  void Update() override {
    if (++frame % 45 != 0) return;
    // Looked up only in a frame that switches. The animator must be on the same node, as it is on
    // the root of the character template.
    auto* animator = GetNode().GetComponent<engine::Animator>();
    animator->SetBool("Run", !animator->GetBool("Run"));
  }
};

// One frame of N characters made from a template, each with an animator, an effect container and the
// animation event controller with its packaged events: a footstep sound cue while walking, and a pooled dust
// effect at the feet while running.
void BM_CharactersWithAnimationEventsFrame(benchmark::State& state) {
  engine::TempFolder folder;
  // Declared after the folder, so it is destroyed first and the resource root never outlasts the
  // directory it points to.
  engine::ScopedResourceRoot root(folder.Path());
  Put(folder, "Controllers/Walker.json", R"({
    "parameters": [{"name": "Run", "type": "Bool"}, {"name": "Random", "type": "Float"}],
    "layers": [{"name": "Base Layer", "states": [{"name": "Walk", "loop": true}, {"name": "Run", "loop": true, "length": 0.6}],
      "transitions": [{"from": "Walk", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "Run"}]},
                      {"from": "Run", "to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Run", "mode": "IfNot"}]}]}]})");
  Put(folder, "Effects/Dust.template", R"({"root": {"name": "Dust", "components": [
      {"type": "PrefabFX"}, {"type": "ParticleSystem", "fields": {"duration": 0.3, "startLifetime": 0.2}}]}})");
  // These names tie the files together: the animation names are layer and state of the controller,
  // CharRun is a sound group configured below, Dust an entry of the effect container and Feet a
  // child node of the character.
  Put(folder, "SavedSettings/CharControllers/Walker.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<CharacterAnimationControllerXmlProxy Name="Walker">
  <AudioEvents>
    <AudioEvent AnimationName="Base Layer.Walk" TimeToPlay="0.5" TimeToStop="-1" Sound="CharRun" />
  </AudioEvents>
  <CompositeFXEvents>
    <CompositeFX AnimationName="Base Layer.Run" TimeToPlay="0.3" TimeToStop="0.9" FXName="Dust" MountPoints="Feet" />
  </CompositeFXEvents>
</CharacterAnimationControllerXmlProxy>)");
  Put(folder, "Characters/Walker.template", R"({"root": {"name": "Walker", "components": [
      {"type": "Animator", "fields": {"controller": "Controllers/Walker"}},
      {"type": "FXContainer", "fields": {"_containerEntries": [{"EntryName": "Dust", "PrefabFX": "Effects/Dust"}]}},
      {"type": "BaseAnimationController"}],
      "children": [{"name": "Feet"}]}})");

  // The templates name their components by strings, so the types are registered before any
  // template is loaded.
  toolkit::RegisterToolkitComponents();
  toolkit::RegisterAnimationComponents();
  // The restore lines of every character are not what is measured.
  auto previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view, const engine::Object*) {});
  {
    // The inner scope destroys the engine and the builder before the pool singleton is reset and
    // the log sink restored.
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    engine.GetRandom().SetSeed(1);
    core::di::SceneObjectBuilder builder;
    toolkit::PoolManagerSingleton::ResetInstance();
    engine::World& world = engine.GetWorld();
    auto* sound = world.CreateNode("SoundManager")->AddComponent<engine::SoundManager>();
    engine::SoundManagerConfig config;
    config.groups = {{"CharRun", {{"step", 0.1f, false, ""}}}};
    sound->Configure(config);
    auto walker = engine::Template::Load("Characters/Walker");
    for (int i = 0; i < state.range(0); ++i) {
      engine::Node* character = engine::Instantiate(*walker);
      // Spreads the switches over the frames: with 500 characters and 45 phases, 11 or 12 of them
      // switch in each frame instead of all at once.
      character->AddComponent<Pacer>()->frame = i % 45;
    }
    // 90 frames are two full periods of 45, so whatever its offset each character has switched to
    // running and back before timing begins.
    engine.RunFrames(90, 1.f / 30);
    for (auto _ : state) engine.Step(1.f / 30);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Both counters are snapshots taken after the last frame, not totals over the run; they are
    // read here because the nodes go away with the engine.
    state.counters["sounds"] = static_cast<double>(sound->GetInstances().size());
    state.counters["pooled"] = static_cast<double>(toolkit::PoolManagerSingleton::Instance().GetPoolHeap()->GetChildCount());
  }
  toolkit::PoolManagerSingleton::ResetInstance();
  engine::Log::SetSink(previousSink);
}
BENCHMARK(BM_CharactersWithAnimationEventsFrame)->Arg(500);

}  // namespace
