#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

class Node;
class World;

// A loaded scene: a name, a build index (-1 when not from the build list) and its root nodes in a stable
// order (creation order; a node that becomes a root is appended). Owned by the world; hold Ref<Scene>.
class Scene final : public Object {
  struct Key {};

 public:
  Scene(Key, World& world, std::string name, int buildIndex);

  World& GetWorld() const { return *world_; }
  const std::string& GetName() const { return name_; }
  int GetBuildIndex() const { return buildIndex_; }
  // False once unloading started.
  bool IsLoaded() const { return IsAlive() && !unloading_; }

  int GetRootCount() const { return static_cast<int>(roots_.size()); }
  // Roots in order, pending ones included; out is cleared first.
  void GetRootNodes(std::vector<Node*>& out) const;
  std::vector<Node*> GetRootNodes() const;

 private:
  friend class Node;
  friend class World;

  World* world_;
  std::string name_;
  int buildIndex_;
  bool unloading_ = false;
  std::vector<std::shared_ptr<Node>> roots_;
};

}  // namespace engine
