#include "world/material_switcher.h"

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/renderer.h"

namespace world {

void MaterialSwitcher::DeclareFields(engine::FieldSink& f) {
  f("_fadeMaterial", _fadeMaterial);
  core::di::SceneObject::DeclareFields(f);
}

void MaterialSwitcher::BeginFade() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  _cashMaterial = renderer->GetSharedMaterial();
  auto fade = _fadeMaterial.Get();
  if (!fade) {
    engine::Log::Warning("[MaterialSwitcher] " + GetNode().GetName() + " has no fade material");
    return;
  }
  // A copy: the alpha of each fading object is its own, the packaged material stays as it is.
  renderer->SetMaterial(engine::Material::CreateCopy(*fade));
}

void MaterialSwitcher::EndFade() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer && _cashMaterial) renderer->SetSharedMaterial(_cashMaterial);
}

}  // namespace world
