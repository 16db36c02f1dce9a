#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/world.h"

namespace core::di::testing {

// A headless engine on a manual clock (it becomes the current one) and a shorthand for building scenes.
struct SceneFixture {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();

  engine::Node* Node(std::string name, engine::Node* parent = nullptr, bool active = true) {
    engine::Node* node = world.CreateNode(std::move(name), parent);
    if (!active) node->SetActive(false);
    return node;
  }
};

}  // namespace core::di::testing
