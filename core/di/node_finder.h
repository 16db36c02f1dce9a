#pragma once

#include <string_view>

#include "engine/object.h"

namespace engine {
class Node;
}

namespace core::di {

// Finds a node of the loaded scenes by a path. Never returns an absent node: throws ContainerException.
class INodeFinder {
 public:
  virtual ~INodeFinder() = default;
  virtual engine::Ref<engine::Node> Find(std::string_view path) = 0;
};

// The path syntax of scene-path registrations:
//   "Name/Child/..."   the first segment names a node anywhere: the first match walking the active roots of the
//                      loaded scenes in the engine's order, each subtree in pre-order (inactive nodes below an
//                      active root included);
//   "/Root/Child/..."  the first segment names a root node;
//   "*"                after the first segment, the first child that is active in the hierarchy;
//   other segments     the first direct child of that name, inactive children included.
// The first match of the first segment is the start; a later segment that finds nothing is an error, not a
// reason to try the next match. A path that finds nothing throws SceneObjectMissing.
class MaskFinder final : public INodeFinder {
 public:
  static constexpr std::string_view PathSeparator = "/";
  static constexpr std::string_view AnyActiveMask = "*";

  engine::Ref<engine::Node> Find(std::string_view path) override;
  // Follows every segment of the path from startingFrom; no global lookup, so no leading "/".
  engine::Ref<engine::Node> Find(std::string_view path, engine::Node& startingFrom);
};

// The engine's own global lookup by path (World::FindNode: active nodes only).
class DefaultFinder final : public INodeFinder {
 public:
  engine::Ref<engine::Node> Find(std::string_view path) override;
};

}  // namespace core::di
