/*
 * Makes an existing renderer show another model's mesh while it follows the skeleton under a given
 * root. Dress passes the clothes model's renderers to ProcessBonedObject, which swaps mesh and
 * materials and rebuilds the bone list, and then lets SetMaterial replace one material slot. The
 * methods keep no state of their own; the results land in currentMesh.
 */
#include "app/models/skinned_mesh_tools.h"

#include <vector>

namespace app {

void SkinnedMeshTools::AddSkinnedMeshTo(engine::SkinnedMeshRenderer& currentMesh, const engine::Node& newMesh,
                                        engine::Transform& root) {
  for (const engine::SkinnedMeshRenderer* renderer : newMesh.GetComponentsInChildren<engine::SkinnedMeshRenderer>())
    ProcessBonedObject(currentMesh, *renderer, root);
}

void SkinnedMeshTools::ProcessBonedObject(engine::SkinnedMeshRenderer& currentMesh,
                                          const engine::SkinnedMeshRenderer& newMesh, engine::Transform& root) {
  currentMesh.SetSharedMesh(newMesh.GetSharedMesh());
  currentMesh.SetSharedMaterials(newMesh.GetSharedMaterials());
  std::vector<engine::Ref<engine::Transform>> bones;
  bones.reserve(newMesh.GetBones().size());
  // Skin weights refer to bones by index, so each slot must keep its position even when nothing is
  // found: Hip, Tail, Head without a Tail under root becomes Hip, empty, Head.
  for (const auto& bone : newMesh.GetBones()) {
    engine::Transform* source = bone.Get();
    engine::Transform* found = source ? FindChildByName(source->GetName(), root) : nullptr;
    bones.push_back(found ? engine::Ref<engine::Transform>::FromThis(found) : engine::Ref<engine::Transform>());
  }
  currentMesh.SetBones(std::move(bones));
}

engine::Transform* SkinnedMeshTools::FindChildByName(std::string_view name, engine::Transform& root) {
  if (root.GetName() == name) return &root;
  for (int i = 0; i < root.GetChildCount(); ++i)
    if (engine::Transform* found = FindChildByName(name, *root.GetChild(i))) return found;
  return nullptr;
}

void SkinnedMeshTools::SetMaterial(engine::SkinnedMeshRenderer& currentMesh,
                                   std::shared_ptr<engine::Material> material) {
  // Works on a copy of the list, which must be set back to take effect. An empty slot also counts
  // as replaceable; with Body_skin and Dress, the second is replaced.
  auto materials = currentMesh.GetSharedMaterials();
  for (auto& slot : materials) {
    if (!slot || slot->GetName().find("Body") == std::string::npos) {
      slot = std::move(material);
      currentMesh.SetSharedMaterials(std::move(materials));
      return;
    }
  }
}

void SkinnedMeshTools::Dress(engine::SkinnedMeshRenderer& currentMesh, const engine::Node* clothesModel,
                             std::shared_ptr<engine::Material> clothesMaterial, engine::Transform& root) {
  // Without a model only the material changes; mesh and bones stay as they were.
  if (clothesModel) AddSkinnedMeshTo(currentMesh, *clothesModel, root);
  SetMaterial(currentMesh, std::move(clothesMaterial));
}

}  // namespace app
