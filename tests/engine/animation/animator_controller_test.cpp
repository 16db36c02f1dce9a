/*
 * Checks how controller files become runtime data: names are resolved to indices and hashes, and
 * transitions are filed under their source states. Faults are handled at two levels. A bad
 * reference or duplicate loses just that entry and logs an error, while a wrong structure or an
 * unknown parameter type yields no controller at all. The last test also goes through the resource
 * folder to cover loading by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/animation/animator_controller.h"
#include "engine/animation/string_hash.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Keeps a value from its JSON entry, so a test can see that the entry's own settings reached the
// created behaviour.
class FlagBehaviour : public AnimatorStateBehaviour {
 public:
  explicit FlagBehaviour(bool flag) : flag(flag) {}
  bool flag;
};

// The order of the entries matters, because the test compares indices: Speed is parameter 1, Jump
// is 2 and Walk is state 1. The second transition has no "from" and so applies to any state.
const json kWalker = json::parse(R"({
  "parameters": [
    {"name": "Run", "type": "Bool", "default": true},
    {"name": "Speed", "type": "Float", "default": 1.5},
    {"name": "Jump", "type": "Trigger"},
    {"name": "Count", "type": "Int", "default": 3}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Walk",
    "states": [
      {"name": "Idle", "length": 2, "loop": true, "tag": "Calm"},
      {"name": "Walk", "speedParameter": "Speed",
       "behaviours": [{"type": "Flag", "flag": true}, {"type": "Unknown"}]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Walk", "duration": 0.25, "conditions": [{"parameter": "Run", "mode": "If"}]},
      {"to": "Idle", "conditions": [{"parameter": "Jump"}]},
      {"from": "Walk", "to": "Idle", "hasExitTime": true, "exitTime": 0.9}
    ]
  }]
})");

TEST(AnimatorControllerTest, ReadsItsJsonForm) {
  // Has to come before FromJson, which looks the type up while reading and drops behaviours it
  // does not know.
  AnimatorStateBehaviourTypes::Register("Flag", [](const json& j) { return std::make_unique<FlagBehaviour>(j.value("flag", false)); });
  LogCapture log;
  auto controller = AnimatorController::FromJson(kWalker, "Walker");
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "unknown state behaviour \"Unknown\""));

  ASSERT_EQ(controller->GetParameters().size(), 4u);
  EXPECT_TRUE(controller->GetParameters()[0].defaultBool);
  EXPECT_EQ(controller->GetParameters()[1].defaultFloat, 1.5f);
  EXPECT_EQ(controller->GetParameters()[3].defaultInt, 3);
  EXPECT_EQ(controller->FindParameter(StringToHash("Jump")), 2);

  const auto& layer = controller->GetLayers().at(0);
  EXPECT_EQ(layer.defaultState, 1);
  const auto& idle = layer.states[0];
  // The full path is the layer name, a dot and the state name. Lookups below accept its hash as
  // well as that of the short name.
  EXPECT_EQ(idle.fullPathHash, StringToHash("Base Layer.Idle"));
  EXPECT_EQ(idle.shortNameHash, StringToHash("Idle"));
  EXPECT_EQ(idle.tagHash, StringToHash("Calm"));
  EXPECT_EQ(idle.length, 2.f);
  EXPECT_TRUE(idle.loop);
  const auto& walk = layer.states[1];
  // The name "Speed" has become an index into the parameter list, with -1 meaning no multiplier.
  EXPECT_EQ(walk.speedParameter, 1);
  ASSERT_EQ(walk.behaviours.size(), 1u);
  // A state stores factories rather than behaviours, so calling one makes a fresh instance. The
  // cast to a reference throws if the type is wrong, which fails the test.
  auto instance = walk.behaviours[0]();
  EXPECT_TRUE(dynamic_cast<FlagBehaviour&>(*instance).flag);

  ASSERT_EQ(layer.transitions.size(), 3u);
  // These lists hold indices into the layer's transitions. The one without a source goes to the
  // any-state list instead of to a state.
  EXPECT_EQ(idle.transitions, std::vector<int>{0});
  EXPECT_EQ(layer.anyStateTransitions, std::vector<int>{1});
  EXPECT_EQ(walk.transitions, std::vector<int>{2});
  EXPECT_EQ(layer.transitions[0].duration, 0.25f);
  EXPECT_TRUE(layer.transitions[2].hasExitTime);
  EXPECT_EQ(controller->FindState(0, StringToHash("Base Layer.Walk")), 1);
  EXPECT_EQ(controller->FindState(0, StringToHash("Walk")), 1);
  // The controller has a single layer, so layer 1 gives -1 rather than an access out of range.
  EXPECT_EQ(controller->FindState(1, StringToHash("Walk")), -1);
}

TEST(AnimatorControllerTest, LeavesFaultyDataOutWithAnError) {
  // Each faulty entry carries one fault, so each has its own message. The second "On" and the
  // second "A" are duplicates, and B asks for a speed multiplier from a Bool.
  const json faulty = json::parse(R"({
    "parameters": [{"name": "On", "type": "Bool"}, {"name": "On", "type": "Float"}, {"name": "Level", "type": "Float"}],
    "layers": [{
      "name": "L",
      "defaultState": "Missing",
      "states": [{"name": "A", "length": 0}, {"name": "B", "speedParameter": "On"}, {"name": "A"}],
      "transitions": [
        {"from": "A", "to": "Nowhere", "conditions": [{"parameter": "On"}]},
        {"from": "Nowhere", "to": "B", "conditions": [{"parameter": "On"}]},
        {"from": "A", "to": "B", "conditions": [{"parameter": "Ghost"}]},
        {"from": "A", "to": "B", "conditions": [{"parameter": "Level", "mode": "If"}]},
        {"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "Equals"}]},
        {"from": "A", "to": "B"},
        {"from": "A", "to": "B", "conditions": [{"parameter": "Level", "mode": "Greater", "threshold": 2}]}
      ]
    }]
  })");
  LogCapture log;
  auto controller = AnimatorController::FromJson(faulty, "Faulty");
  ASSERT_NE(controller, nullptr);
  const auto& layer = controller->GetLayers().at(0);
  EXPECT_EQ(controller->GetParameters().size(), 2u);
  EXPECT_EQ(layer.states.size(), 2u);
  // An unknown default state falls back to the first state.
  EXPECT_EQ(layer.defaultState, 0);
  // Normalized time divides by the length, so a length of 0 is replaced by 1, with a warning
  // instead of an error.
  EXPECT_EQ(layer.states[0].length, 1.f);
  EXPECT_EQ(layer.states[1].speedParameter, -1);
  // Only the last transition survives.
  ASSERT_EQ(layer.transitions.size(), 1u);
  // The other six fail on an unknown target, an unknown source, an unknown parameter, If on a
  // Float, Equals on a Bool, and having nothing to trigger them.
  EXPECT_EQ(layer.transitions[0].conditions.at(0).mode, AnimatorConditionMode::Greater);
  for (const char* part : {"duplicate parameter \"On\"", "duplicate state \"L.A\"", "default state \"Missing\"",
                           "no state \"Nowhere\"", "no parameter \"Ghost\"", "does not fit its type",
                           "neither conditions nor an exit time", "no float parameter \"On\""})
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, part)) << part;
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "state \"L.A\" has length 0"));
}

TEST(AnimatorControllerTest, MalformedOrMissingFilesGiveNoController) {
  LogCapture log;
  // Three structural faults: a root that is not an object, a layer without a name and a parameter
  // type that does not exist. None of them gives a partly filled controller.
  EXPECT_EQ(AnimatorController::FromJson(json::array(), "Array"), nullptr);
  EXPECT_EQ(AnimatorController::FromJson(json::parse(R"({"layers": [{"states": []}]})"), "Nameless"), nullptr);
  EXPECT_EQ(AnimatorController::FromJson(json::parse(R"({"parameters": [{"name": "P", "type": "Vector"}]})"), "Typed"),
            nullptr);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[AnimatorController] Typed is malformed"));

  TempFolder folder;
  // The temporary stream closes at the end of this statement, so the file is complete before Load
  // reads it.
  std::ofstream(folder.Path() / "Hero.json") << R"({"layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]})";
  // Declared after the folder and so destroyed first: the resource root is restored while the
  // folder still exists.
  ScopedResourceRoot root(folder.Path());
  auto hero = AnimatorController::Load("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->GetName(), "Hero");
  EXPECT_EQ(AnimatorController::Load("Villain"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[AnimatorController] Resource \"Villain\" not found"));
}

}  // namespace
}  // namespace engine
