#pragma once

#include <string>

namespace engine {

// A call that an animator state's clip makes at a point of its play: the function name goes to the
// components of the animator's node (IAnimationEventReceiver), with the optional arguments.
struct AnimationEvent {
  // Seconds into the clip, 0 to the state's length.
  float time = 0.f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.f;
  int intParameter = 0;
};

// A component that answers the animation events of an animator on its own node. The animator offers each
// event to every such component of the node, enabled or not, as a message to the node; a component returns
// whether it has a function of that name (and ran it). An event no component takes is warned about once per
// animator and function name.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
