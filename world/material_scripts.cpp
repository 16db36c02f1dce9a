/*
 * Changes what renderers show in three ways: tinting materials each frame, swapping a material's
 * shader, or filling renderer slots with one material. The first behaviour takes its renderer's
 * materials at start and destroys them at the end. The second looks its shader up by name at
 * start, and each toggle trades it with the one in use. The third keeps a backup that the revert
 * step reads, so a replacement has to come first.
 */
#include "world/material_scripts.h"

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"

namespace world {

void change_material_RGBSaturation::DeclareFields(engine::FieldSink& f) {
  f("_TintRed", _TintRed);
  f("_TintGreen", _TintGreen);
  f("_TintBlue", _TintBlue);
  f("_Saturation", _Saturation);
  f("_Lightness", _Lightness);
  f("_IsAnimated", _IsAnimated);
  engine::Behaviour::DeclareFields(f);
}

void change_material_RGBSaturation::OnStart() {
  if (engine::Renderer* renderer = GetNode().GetComponent<engine::Renderer>()) {
    materials = renderer->GetMaterials();
    default_materials = materials;
  }
}

// The fields are written again on each update, so a tint changed at run time shows without any
// call.
void change_material_RGBSaturation::Update() {
  for (const auto& material : materials) {
    if (!material) continue;
    material->EnableKeyword("RECOLOR_RGB");
    material->SetColor("_Color", engine::Color{_TintRed, _TintGreen, _TintBlue, 1.f});
    material->SetFloat("_Saturation", _Saturation);
    material->SetFloat("_Lightness", _Lightness);
  }
}

void change_material_RGBSaturation::OnDestroy() {
  engine::Log::Info("destroy");
  for (const auto& material : materials) engine::DestroyImmediate(material.get());
}

void change_materials::DeclareFields(engine::FieldSink& f) {
  // The serialized key fills the shader's name; OnStart turns that name into the shader pointer.
  f("_ChangeShaderTo", changeShaderToName_);
  f("_MaterialToTweak", _MaterialToTweak);
  engine::Behaviour::DeclareFields(f);
}

void change_materials::OnStart() {
  if (!changeShaderToName_.empty() && !_ChangeShaderTo) {
    _ChangeShaderTo = engine::Shader::Find(changeShaderToName_);
    if (!_ChangeShaderTo) engine::Log::Warning("[change_materials] No shader \"" + changeShaderToName_ + "\"");
  }
  if (const auto material = _MaterialToTweak.Get()) InitialShaderFromMaterial = material->GetShader();
}

// The argument is ignored, so each call toggles. With A on the material and B waiting, one call
// leaves B on it and A waiting; the next call reverses that.
void change_materials::ChangeShader(bool) {
  const auto material = _MaterialToTweak.Get();
  if (!material || !_ChangeShaderTo) return;
  ChangeShaderFrom = material->GetShader();
  material->SetShader(_ChangeShaderTo);
  _ChangeShaderTo = ChangeShaderFrom;
}

void change_materials::OnDestroy() {
  // The material is reached through an asset reference, so a swapped shader would stay on it after
  // this behaviour has gone.
  if (const auto material = _MaterialToTweak.Get(); material && InitialShaderFromMaterial)
    material->SetShader(InitialShaderFromMaterial);
}

void ReplaceMaterial::DeclareFields(engine::FieldSink& f) {
  f("NewMaterial", NewMaterial);
  engine::Behaviour::DeclareFields(f);
}

// Each call starts a new backup from the slots as they are now, so revert before replacing again
// or the originals are no longer held.
void ReplaceMaterial::ChangeMaterial() {
  _materialsBackUp = std::make_unique<Backup>();
  const auto replacement = NewMaterial.Get();
  for (engine::Renderer* renderer : GetNode().GetComponentsInChildren<engine::Renderer>(true)) {
    _materialsBackUp->emplace_back(engine::Ref<engine::Renderer>::FromThis(renderer), renderer->GetSharedMaterials());
    renderer->SetSharedMaterials(
        std::vector<std::shared_ptr<engine::Material>>(renderer->GetSharedMaterials().size(), replacement));
  }
  RevertActive = true;
}

void ReplaceMaterial::RevertChanges() {
  if (!_materialsBackUp) {
    engine::Log::Error("No materials cache exists!");
    return;
  }
  for (engine::Renderer* renderer : GetNode().GetComponentsInChildren<engine::Renderer>(true)) {
    const std::vector<std::shared_ptr<engine::Material>>* saved = nullptr;
    for (const auto& [ref, slots] : *_materialsBackUp)
      if (ref.Get() == renderer) saved = &slots;
    // A slot without a backed-up material (the renderer grew, or the backup was used) keeps its material.
    std::vector<std::shared_ptr<engine::Material>> restored = renderer->GetSharedMaterials();
    for (std::size_t slot = 0; slot < restored.size(); ++slot) {
      if (saved && slot < saved->size())
        restored[slot] = (*saved)[slot];
      else
        engine::Log::Warning("Targeted mesh no longer exists!");
    }
    renderer->SetSharedMaterials(std::move(restored));
  }
  RevertActive = false;
  // Left empty, not null: a second revert keeps the current materials and warns per slot instead
  // of logging the error.
  _materialsBackUp = std::make_unique<Backup>();
}

}  // namespace world
