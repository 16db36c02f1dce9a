/*
 * Resolves a component's shortcuts by way of its node: every accessor goes through GetNode, the
 * one place that tests for a missing node, so the others need no check and fail with the same
 * MissingObjectError. GetEngine takes the longest path, node to world to engine.
 */
#include "engine/component.h"

#include "engine/node.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

Component::~Component() = default;

Node& Component::GetNode() const {
  if (!node_) throw MissingObjectError("The component has been destroyed or was never attached to a node");
  return *node_;
}

Transform& Component::GetTransform() const { return GetNode().GetTransform(); }
World& Component::GetWorld() const { return GetNode().GetWorld(); }
Engine& Component::GetEngine() const { return GetWorld().GetEngine(); }
const std::string& Component::GetName() const { return GetNode().GetName(); }
const std::string& Component::GetTag() const { return GetNode().GetTag(); }
bool Component::CompareTag(const std::string& tag) const { return GetNode().CompareTag(tag); }
int Component::GetLayer() const { return GetNode().GetLayer(); }

}  // namespace engine
