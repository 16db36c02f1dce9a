#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace world {

// Recolours its renderer's own material instances every frame; destroys them with itself.
class change_material_RGBSaturation final : public engine::Behaviour {
 public:
  float _TintRed = 0.f;
  float _TintGreen = 0.f;
  float _TintBlue = 0.f;
  float _Saturation = 0.5f;
  float _Lightness = 1.f;
  bool _IsAnimated = false;
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<std::shared_ptr<engine::Material>> default_materials;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;
};

// Swaps a material between two shaders on each call (an interface toggle); restores the first on destruction.
class change_materials final : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Shader> ChangeShaderFrom;
  std::shared_ptr<engine::Shader> InitialShaderFromMaterial;
  std::shared_ptr<engine::Shader> _ChangeShaderTo;
  engine::AssetRef<engine::Material> _MaterialToTweak;

  void ChangeShader(bool input_state_of_button);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  std::string changeShaderToName_;
};

// Puts one material on every slot of every renderer below it, and back.
class ReplaceMaterial final : public engine::Behaviour {
 public:
  engine::AssetRef<engine::Material> NewMaterial;
  bool RevertActive = false;

  void ChangeMaterial();
  void RevertChanges();

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  using Backup = std::vector<std::pair<engine::Ref<engine::Renderer>, std::vector<std::shared_ptr<engine::Material>>>>;
  // None until the first ChangeMaterial.
  std::unique_ptr<Backup> _materialsBackUp;
};

}  // namespace world
