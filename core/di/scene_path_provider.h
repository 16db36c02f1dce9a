#pragma once

#include <memory>
#include <string>

#include "core/di/container_class.h"
#include "core/di/container_exception.h"
#include "core/di/node_finder.h"
#include "core/di/object_on_node.h"
#include "core/di/object_provider.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/type_name.h"

namespace core::di {

// The object a scene-path registration names, found by MaskFinder and kept until it is destroyed.
template <class T>
class ScenePathProvider final : public IObjectProvider<T> {
 public:
  explicit ScenePathProvider(std::string path) : path_(std::move(path)) {}

  std::shared_ptr<T> GetObject(Container&) override {
    // A Ref reads absent once its object is destroyed: a node, a component or its node, and also an object
    // registered under an interface type (seen through a cross-cast to the engine object), so every kind is
    // found again after a scene change instead of handing out a dead component.
    if (auto cached = cached_.Lock()) return cached;
    engine::Ref<engine::Node> node = MaskFinder().Find(path_);
    if (!node) throw SceneObjectMissing("Can't find game object \"" + path_ + "\"");
    std::shared_ptr<T> found = ObjectOnNode<T>(*node);
    if (!found)
      throw SceneObjectMissing("Can't find component \"" + engine::TypeName<T>() + "\" of game object \"" + path_ +
                               "\"");
    cached_ = found;
    return found;
  }

 private:
  std::string path_;
  engine::Ref<T> cached_;
};

}  // namespace core::di
