#include "core/di/scene_object.h"

#include "engine/log.h"
#include "engine/type_name.h"

namespace core::di {

void SceneObject::OnCreate() { BuildUp(); }

void SceneObject::BuildUp() {
  if (builtUp_) return;
  IBuilder* builder = Builder();
  if (!builder) {
    engine::Log::Warning("[SceneObject] no builder; " + engine::TypeName(typeid(*this)) + " not built up", this);
    return;
  }
  builtUp_ = true;
  OnBeforeBuildUp();
  // The node owns the component; sharing that ownership keeps it valid until its Initialize has run.
  builder->BuildUp(*this, weak_from_this().lock());
}

}  // namespace core::di
