/*
 * Copies a scene's roots out as non-owning pointers in stored order, so later changes to the root
 * list don't alter a caller's copy.
 */
#include "engine/scene.h"

#include "engine/node.h"

namespace engine {

Scene::Scene(Key, World& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}

void Scene::GetRootNodes(std::vector<Node*>& out) const {
  out.clear();
  out.reserve(roots_.size());
  for (const auto& root : roots_) out.push_back(root.get());
}

std::vector<Node*> Scene::GetRootNodes() const {
  std::vector<Node*> out;
  GetRootNodes(out);
  return out;
}

}  // namespace engine
