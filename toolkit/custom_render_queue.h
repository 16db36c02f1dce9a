#pragma once

#include "engine/behaviour.h"
#include "engine/field_binder.h"
#include "engine/object.h"
#include "engine/render/renderer.h"

namespace toolkit {

// Sets the render queue of its renderer's own material copy when created. The node needs a renderer; without
// one it is reported and nothing changes.
class CustomRenderQueue : public engine::Behaviour {
 public:
  // Editor data.
  int _renderQueue = 0;

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Ref<engine::Renderer> _renderer;
};

}  // namespace toolkit
