#pragma once

#include <memory>

#include "core/di/scene_object.h"
#include "engine/assets.h"
#include "engine/material.h"

namespace engine {
class FieldSink;
}

namespace world {

// On scenery that needs a transparent material while the camera fades it: the fade starts with a copy of
// the fade material as the renderer's own and ends with the renderer's former shared material back.
class MaterialSwitcher final : public core::di::SceneObject {
 public:
  engine::AssetRef<engine::Material> _fadeMaterial;

  void BeginFade();
  void EndFade();

  const std::shared_ptr<engine::Material>& SavedMaterial() const { return _cashMaterial; }

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  std::shared_ptr<engine::Material> _cashMaterial;
};

}  // namespace world
