#pragma once

namespace world {

// What a 3D object does when the tap caster hits its collider: a component on the collider's own node. The
// tap's position is not passed on; the processor knows its object.
class ITapProcessor {
 public:
  virtual ~ITapProcessor() = default;
  virtual void ProcessTap() = 0;
};

}  // namespace world
