/*
 * Keeps one process-wide map from type name to maker; Register fills it, and Find searches it by
 * string_view without building a string, thanks to the transparent comparator.
 */
#include "engine/animation/animator_state_behaviour.h"

namespace engine {
namespace {

std::map<std::string, AnimatorStateBehaviourTypes::Maker, std::less<>>& Makers() {
  static std::map<std::string, AnimatorStateBehaviourTypes::Maker, std::less<>> makers;
  return makers;
}

}  // namespace

void AnimatorStateBehaviourTypes::Register(std::string typeName, Maker maker) {
  Makers()[std::move(typeName)] = std::move(maker);
}

// The pointer stays valid while other names are registered, since map nodes do not move.
const AnimatorStateBehaviourTypes::Maker* AnimatorStateBehaviourTypes::Find(std::string_view typeName) {
  auto& makers = Makers();
  auto it = makers.find(typeName);
  return it == makers.end() ? nullptr : &it->second;
}

}  // namespace engine
