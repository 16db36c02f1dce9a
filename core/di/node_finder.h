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

}  // namespace core::di
