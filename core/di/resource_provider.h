#pragma once

#include <memory>
#include <string>

#include "core/di/container_class.h"
#include "core/di/object_on_node.h"
#include "core/di/object_provider.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"

namespace core::di {

// A live copy of a packaged template, made on the first call only, through the container's template
// instantiator, and built up with the container. A copy's SceneObject components have already built
// themselves up in their creation hooks, so those see a second build-up here.
template <class TBase, class TDerived>
class ResourceProvider final : public IObjectProvider<TBase> {
 public:
  explicit ResourceProvider(std::string path) : path_(std::move(path)) {}

  std::shared_ptr<TBase> GetObject(Container& container) override {
    if (!inited_) {
      inited_ = true;
      Load(container);
    }
    return instance_.Lock();
  }

 private:
  void Load(Container& container) {
    const TemplateInstantiator& instantiate = container.GetTemplateInstantiator();
    engine::Node* copy = instantiate ? instantiate(path_) : nullptr;
    std::shared_ptr<TDerived> object = copy ? ObjectOnNode<TDerived>(*copy) : nullptr;
    if (!object) {
      // A template without a TDerived does not load as one: its copy goes again.
      if (copy) engine::DestroyImmediate(copy);
      engine::Log::Error("Can't load resource '" + path_ + "'");
      return;
    }
    instance_ = object;
    if (auto* injectable = dynamic_cast<Injectable*>(object.get())) container.BuildUp(*injectable, object);
  }

  std::string path_;
  bool inited_ = false;
  engine::Ref<TDerived> instance_;
};

}  // namespace core::di
