#pragma once

#include <memory>
#include <string>

#include "engine/material.h"
#include "engine/render/shader.h"
#include "toolkit/compact_texture.h"

namespace toolkit {

// A compact texture that also names the shader of the material it makes.
class CompactMaterial : public CompactTexture {
 public:
  std::shared_ptr<engine::Shader> _shader;

  const std::shared_ptr<engine::Shader>& Shader() const { return _shader; }
  // A new material with the shader, its main texture LoadTexture().
  std::shared_ptr<engine::Material> LoadMaterial() const;

 protected:
  // The shader is packaged by its registered name ("_shader"); an unknown name is an error line.
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace toolkit
