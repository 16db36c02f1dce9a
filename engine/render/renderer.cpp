/*
 * Manages a renderer's material slots and swaps shared materials for private copies when they are
 * first requested. The materials and their ownership flags are parallel lists of equal length, so
 * each setter replaces both. Materials named in a file become shared ones at creation, and the
 * renderer is in the render pass's list only while enabled.
 */
#include "engine/render/renderer.h"

#include "engine/field_binder.h"
#include "engine/render/render_module.h"

namespace engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterials({std::move(material)});
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  own_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  const auto& materials = GetMaterials();
  return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) { SetMaterials({std::move(material)}); }

// Copies are made in place, so GetSharedMaterials() shows them afterwards too. A second call finds
// the slots marked as own and returns the same copies. Null slots are skipped and stay unowned.
const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (own_[i] || !materials_[i]) continue;
    auto copy = Material::CreateCopy(*materials_[i]);
    copy->SetName(materials_[i]->GetName() + " (Instance)");
    materials_[i] = std::move(copy);
    own_[i] = true;
  }
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  own_.assign(materials_.size(), true);
}

void Renderer::DeclareFields(FieldSink& f) {
  f("materials", materialAssets_);
  f("lightmapIndex", lightmapIndex);
  f("lightmapScaleOffset", lightmapScaleOffset);
  Behaviour::DeclareFields(f);
}

void Renderer::OnCreate() {
  // Materials set from code before creation take precedence over the file's.
  if (!materials_.empty() || materialAssets_.empty()) return;
  std::vector<std::shared_ptr<Material>> loaded;
  for (const auto& asset : materialAssets_) loaded.push_back(asset.Get());
  SetSharedMaterials(std::move(loaded));
}

// Goes through this renderer's own engine and not the current one, so OnDisable removes it from
// the same list.
void Renderer::OnEnable() { ModuleOf<detail::RenderModule>(GetEngine()).renderers.Add(*this); }

void Renderer::OnDisable() { ModuleOf<detail::RenderModule>(GetEngine()).renderers.Remove(*this); }

}  // namespace engine
