#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/material.h"

namespace toolkit {

// Gives its node's renderer a private copy of its material, so that changes to it affect no other object;
// the copy lives as long as this component.
class SharedMaterialDetacher : public engine::Component {
 public:
  const std::shared_ptr<engine::Material>& MaterialCopy() const { return _materialCopy; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<engine::Material> _materialCopy;
};

}  // namespace toolkit
