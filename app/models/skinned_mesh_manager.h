#pragma once

#include "engine/component.h"
#include "engine/field_binder.h"
#include "engine/object.h"
#include "engine/render_records.h"

namespace app {

// On every heroine's template: the renderers that wear her costume and her hat.
class SkinnedMeshManager : public engine::Component {
 public:
  engine::Ref<engine::SkinnedMeshRenderer> bodyMeshRenderer;
  engine::Ref<engine::SkinnedMeshRenderer> headMeshRenderer;

 protected:
  void DeclareFields(engine::FieldSink& f) override {
    f("bodyMeshRenderer", bodyMeshRenderer);
    f("headMeshRenderer", headMeshRenderer);
    Component::DeclareFields(f);
  }
};

}  // namespace app
