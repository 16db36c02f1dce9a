/*
 * Makes copies from either kind of original; id and name are taken at construction, so they stay
 * readable after a node original is destroyed.
 */
#include "toolkit/pool/pool_original.h"

#include "engine/log.h"
#include "engine/templates.h"
#include "toolkit/node_utils.h"

namespace toolkit {

PoolOriginal::PoolOriginal(const engine::Node& node)
    : node_(engine::Ref<engine::Node>::FromThis(const_cast<engine::Node*>(&node))),
      id_(node.GetInstanceID()),
      name_(node.GetName()) {}

// A null template gives id 0 and an empty name, so IsSet is false.
PoolOriginal::PoolOriginal(std::shared_ptr<const engine::Template> original)
    : template_(std::move(original)),
      id_(template_ ? template_->GetInstanceID() : 0),
      name_(template_ ? template_->GetName() : std::string()) {}

engine::Node* PoolOriginal::Instantiate() const {
  if (template_) return NodeUtils::InstantiateTemplate(*template_);
  if (engine::Node* node = node_.Get()) return NodeUtils::InstantiateTemplate(*node);
  engine::Log::Error("[PoolManager] Can't copy '" + name_ + "': the original is gone");
  return nullptr;
}

}  // namespace toolkit
