#include "toolkit/node_utils.h"

#include "engine/world.h"

namespace toolkit {

NodeWalk NodeUtils::FindObjects(engine::Node& root, Predicate predicate) {
  auto handle = engine::Ref<engine::Node>::FromThis(&root);
  return NodeWalk(
      [handle] {
        engine::Node* node = handle.Get();
        return node ? std::vector<engine::Node*>{node} : std::vector<engine::Node*>{};
      },
      std::move(predicate));
}

NodeWalk NodeUtils::FindObjectsInScene(Predicate predicate) {
  return NodeWalk([] { return engine::World::Current().GetRootNodes(false); }, std::move(predicate));
}

}  // namespace toolkit
