#include "toolkit/shared_material_detacher.h"

#include "engine/node.h"
#include "engine/render/renderer.h"

namespace toolkit {

void SharedMaterialDetacher::OnCreate() {
  auto* renderer = GetNode().GetComponent<engine::Renderer>();
  if (!renderer) return;
  auto shared = renderer->GetSharedMaterial();
  if (!shared) return;
  _materialCopy = engine::Material::CreateCopy(*shared);
  renderer->SetMaterial(_materialCopy);
}

void SharedMaterialDetacher::OnDestroy() {
  if (!_materialCopy) return;
  // The copy goes at once: a renderer that outlives this component no longer draws with it.
  if (auto* renderer = GetNode().GetComponent<engine::Renderer>(); renderer && renderer->GetSharedMaterial() == _materialCopy)
    renderer->SetSharedMaterial(nullptr);
  _materialCopy.reset();
}

}  // namespace toolkit
