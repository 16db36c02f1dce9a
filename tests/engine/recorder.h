#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/world.h"

namespace engine::testing {

// The hooks that ran, as "label.Hook" lines, in order.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A behaviour that writes every hook to a journal and can run a test's action inside any hook.
class Recorder : public Behaviour {
 public:
  using Action = std::function<void(Recorder&)>;

  Recorder(Journal& journal, std::string label, bool recordFrames = true)
      : journal_(journal), label_(std::move(label)), recordFrames_(recordFrames) {}

  const std::string& Label() const { return label_; }
  Action onCreate, onEnable, onDisable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDestroy;

 protected:
  void OnCreate() override { Record("OnCreate", onCreate); }
  void OnEnable() override { Record("OnEnable", onEnable); }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnStart() override { Record("OnStart", onStart); }
  void Update() override { RecordFrame("Update", onUpdate); }
  void LateUpdate() override { RecordFrame("LateUpdate", onLateUpdate); }
  void FixedUpdate() override { RecordFrame("FixedUpdate", onFixedUpdate); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }
  void OnApplicationPause(bool paused) override { journal_.Add(label_ + ".OnApplicationPause(" + (paused ? "true)" : "false)")); }
  void OnApplicationFocus(bool focused) override { journal_.Add(label_ + ".OnApplicationFocus(" + (focused ? "true)" : "false)")); }
  void OnApplicationQuit() override { journal_.Add(label_ + ".OnApplicationQuit"); }

 private:
  void Record(const char* hook, const Action& action) {
    journal_.Add(label_ + "." + hook);
    if (action) action(*this);
  }
  void RecordFrame(const char* hook, const Action& action) {
    if (recordFrames_) journal_.Add(label_ + "." + hook);
    if (action) action(*this);
  }

  Journal& journal_;
  std::string label_;
  bool recordFrames_;
};

// An engine on a manual clock, the current one while it lives. The journal outlives the engine, whose
// teardown still writes to it.
struct EngineFixture {
  Journal journal;
  Engine engine{std::make_unique<ManualClock>()};
  World& world = engine.GetWorld();

  Recorder* Add(Node* node, const std::string& label) { return node->AddComponent<Recorder>(journal, label); }
};

// For tests that step seconds of game time in one frame to land on exact times: the cap of a frame's game
// time (a third of a second) is raised to an hour. The cap has tests of its own (engine_test.cpp).
struct LongFrameEngineFixture : EngineFixture {
  LongFrameEngineFixture() { engine.SetMaximumDeltaTime(3600.f); }
};

}  // namespace engine::testing
