#pragma once

#include <memory>
#include <string_view>

#include "engine/node.h"
#include "engine/render_records.h"
#include "engine/transform.h"

namespace app {

// Moves a clothes model onto a heroine's skeleton.
class SkinnedMeshTools {
 public:
  // ProcessBonedObject for every skinned mesh renderer in the active part of newMesh's subtree, in
  // pre-order; with several, the last one wins.
  static void AddSkinnedMeshTo(engine::SkinnedMeshRenderer& currentMesh, const engine::Node& newMesh,
                               engine::Transform& root);
  // currentMesh takes newMesh's mesh, its materials and its bones found again by name under root (a bone
  // not found leaves an empty slot).
  static void ProcessBonedObject(engine::SkinnedMeshRenderer& currentMesh, const engine::SkinnedMeshRenderer& newMesh,
                                 engine::Transform& root);
  // root itself when its name matches, else the first match of a depth-first search; null when none.
  static engine::Transform* FindChildByName(std::string_view name, engine::Transform& root);
  // Replaces the first material whose name does not contain "Body"; a renderer whose materials all do is
  // left alone.
  static void SetMaterial(engine::SkinnedMeshRenderer& currentMesh, std::shared_ptr<engine::Material> material);
  // Puts clothes on: AddSkinnedMeshTo with the clothes model (when there is one), then SetMaterial with the
  // clothes' material, so the material is not overwritten by the model's own.
  static void Dress(engine::SkinnedMeshRenderer& currentMesh, const engine::Node* clothesModel,
                    std::shared_ptr<engine::Material> clothesMaterial, engine::Transform& root);
};

}  // namespace app
