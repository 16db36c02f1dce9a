/*
 * Builds animator controllers in memory, so that tests can describe states and transitions without
 * a file. The small builders fill one data struct each, and OneLayerController packs them into a
 * finished controller for an Animator. Transitions and conditions refer to states and parameters
 * by name, so the spelling must match across the builders. State callbacks are observed through
 * factories that write to a shared journal.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_behaviour.h"
#include "../recorder.h"

namespace engine::testing {

inline AnimatorStateData StateData(std::string name, float length = 1.f, bool loop = false, std::string tag = "") {
  AnimatorStateData s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  s.tag = std::move(tag);
  return s;
}

// A transition on conditions only (or, with an exit time, on that too).
inline AnimatorTransitionData TransitionData(std::string from, std::string to, float duration,
                                             std::vector<AnimatorCondition> conditions = {}) {
  // An empty source name makes this an any-state transition.
  AnimatorTransitionData t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.duration = duration;
  t.conditions = std::move(conditions);
  return t;
}

inline AnimatorTransitionData ExitTransitionData(std::string from, std::string to, float exitTime, float duration) {
  AnimatorTransitionData t = TransitionData(std::move(from), std::move(to), duration);
  // There are no conditions here, so the exit time is what keeps the controller from rejecting the
  // transition.
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

inline AnimatorParameter ParameterData(std::string name, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

inline std::shared_ptr<const AnimatorController> OneLayerController(std::vector<AnimatorStateData> states,
                                                                   std::vector<AnimatorTransitionData> transitions = {},
                                                                   std::vector<AnimatorParameter> parameters = {},
                                                                   std::string layerName = "Base Layer") {
  // No default state is set, so the layer starts in the first state of the list. The layer name
  // becomes the prefix of full paths, as in "Base Layer.Idle".
  AnimatorControllerData data;
  data.parameters = std::move(parameters);
  AnimatorLayerData layer;
  layer.name = std::move(layerName);
  layer.states = std::move(states);
  layer.transitions = std::move(transitions);
  data.layers.push_back(std::move(layer));
  return std::make_shared<const AnimatorController>(std::move(data), "Test");
}

// Writes "label.OnStateEnter" / "label.OnStateExit" to a journal.
class JournalBehaviour : public AnimatorStateBehaviour {
 public:
  // The journal is kept by reference and must outlive the behaviour.
  JournalBehaviour(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { journal_.Add(label_ + ".OnStateEnter"); }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { journal_.Add(label_ + ".OnStateExit"); }

 private:
  Journal& journal_;
  std::string label_;
};

inline AnimatorStateBehaviourFactory JournalFactory(Journal& journal, std::string label) {
  // The label is copied but the journal is captured by reference, so it must outlive the
  // controller holding this factory. Each call makes a separate behaviour.
  return [&journal, label] { return std::make_unique<JournalBehaviour>(journal, label); };
}

}  // namespace engine::testing
