/*
 * Saves and restores a shader by name, and combines it with the inherited texture into a new
 * material.
 */
#include "toolkit/compact_material.h"

#include "engine/log.h"

namespace toolkit {

void CompactMaterial::DeclareFields(engine::FieldSink& f) {
  // Holds the current name for writing; on reading, the sink supplies the name to look up. An
  // empty one clears the shader without an error.
  std::string shaderName = _shader ? _shader->GetName() : std::string();
  f("_shader", shaderName);
  if (f.IsReading()) {
    _shader = shaderName.empty() ? nullptr : engine::Shader::Find(shaderName);
    if (!shaderName.empty() && !_shader) engine::Log::Error("Unknown shader \"" + shaderName + "\"");
  }
  CompactTexture::DeclareFields(f);
}

std::shared_ptr<engine::Material> CompactMaterial::LoadMaterial() const {
  auto material = engine::Material::Create(_shader);
  material->SetMainTexture(LoadTexture());
  return material;
}

}  // namespace toolkit
