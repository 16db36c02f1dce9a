#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/object.h"

namespace engine {
class Template;
}

namespace toolkit {

// What a pool copies: an object template (a template asset) or a live node standing for one. Keyed by the
// original's instance id. A node original is held weakly and must still live when a copy is made; a template
// is held for as long as the original is.
class PoolOriginal {
 public:
  PoolOriginal() = default;
  PoolOriginal(const engine::Node& node);
  PoolOriginal(std::shared_ptr<const engine::Template> original);

  // 0 for none.
  int GetInstanceID() const { return id_; }
  bool IsSet() const { return id_ != 0; }
  const std::string& GetName() const { return name_; }
  // The live node, or null (also for a template).
  engine::Node* GetNode() const { return node_.Get(); }
  const std::shared_ptr<const engine::Template>& GetTemplate() const { return template_; }

  // A copy named "<name>(Clone)" at the scene root (creation hooks run); null, with an error line, when the
  // original is gone.
  engine::Node* Instantiate() const;

  bool operator==(const PoolOriginal& other) const { return id_ == other.id_; }

 private:
  engine::Ref<engine::Node> node_;
  std::shared_ptr<const engine::Template> template_;
  int id_ = 0;
  std::string name_;
};

}  // namespace toolkit
