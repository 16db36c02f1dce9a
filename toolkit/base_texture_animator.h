#pragma once

#include <glm/vec2.hpp>

#include "engine/behaviour.h"
#include "engine/field_binder.h"

namespace toolkit {

// Scrolls the main texture of its renderer's own material copy by OffsetSpeed texture units per second.
class BaseTextureAnimator : public engine::Behaviour {
 public:
  // Editor data.
  glm::vec2 OffsetSpeed{0.f};

 protected:
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace toolkit
