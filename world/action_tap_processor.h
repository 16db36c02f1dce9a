#pragma once

#include "core/di/scene_object.h"
#include "engine/event.h"
#include "world/i_tap_processor.h"

namespace engine {
class Node;
}

namespace world {

// Makes a collider of the tap layer tappable: a tap raises OnTap with the processor's own node, for its
// owner (a collectable, an interactive object, a camera move) to handle.
class ActionTapProcessor final : public core::di::SceneObject, public ITapProcessor {
 public:
  engine::Event<engine::Node&> OnTap;

  void ProcessTap() override;
};

}  // namespace world
