#include "engine/animation/animator_state_behaviour.h"

namespace engine {

void AnimatorStateBehaviourTypes::Register(std::string typeName, Maker maker) {
  makers_[std::move(typeName)] = std::move(maker);
}

const AnimatorStateBehaviourTypes::Maker* AnimatorStateBehaviourTypes::Find(std::string_view typeName) const {
  auto it = makers_.find(typeName);
  return it == makers_.end() ? nullptr : &it->second;
}

}  // namespace engine
