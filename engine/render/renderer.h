#pragma once

#include <memory>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/material.h"

namespace engine {

// Draws its node with a list of materials. The shared materials are assets used by many renderers; asking for
// the renderer's own materials (GetMaterial, GetMaterials) first replaces each shared one by a copy named
// "<name> (Instance)" that belongs to this renderer alone, once per slot. Files name the shared materials by
// resource path ("materials"); they are taken when the renderer is created, unless code set some first.
class Renderer : public Behaviour {
 public:
  // The installed lightmap this renderer samples (-1: none) and its region there: scale x, scale y,
  // offset x, offset y, in the lightmap's 0..1 coordinates.
  int lightmapIndex = -1;
  glm::vec4 lightmapScaleOffset{1.f, 1.f, 0.f, 0.f};

  std::shared_ptr<Material> GetSharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // The first of GetMaterials, or null without materials.
  std::shared_ptr<Material> GetMaterial();
  void SetMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& GetMaterials();
  // These become the renderer's own materials, as given (no copy).
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  // Whether slot i holds a material of this renderer's own.
  bool IsOwnMaterial(std::size_t slot) const { return slot < own_.size() && own_[slot]; }

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<AssetRef<Material>> materialAssets_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> own_;
};

}  // namespace engine
