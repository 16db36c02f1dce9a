/*
 * Applies a layer down a node tree and answers name and path queries, leaving the search and path
 * building to TransformExtensions.
 */
#include "toolkit/node_extensions.h"

#include "toolkit/transform_extensions.h"

namespace toolkit {

void NodeExtensions::SetLayerRecursively(engine::Node& obj, int layer) {
  obj.SetLayer(layer);
  for (int i = 0; i < obj.GetChildCount(); ++i) SetLayerRecursively(*obj.GetChild(i), layer);
}

engine::Node* NodeExtensions::FindChildRecoursively(engine::Node& root, std::string_view name) {
  engine::Transform* found = TransformExtensions::FindChildByName(root.GetTransform(), name);
  return found ? &found->GetNode() : nullptr;
}

std::string NodeExtensions::GetPath(const engine::Node& obj, const engine::Node* startingPoint) {
  // A starting node that is null or no longer alive is passed on as null, the same as giving none.
  const engine::Transform* start = startingPoint && startingPoint->IsAlive() ? &startingPoint->GetTransform() : nullptr;
  return TransformExtensions::GetScenePathForObject(obj.GetTransform(), start);
}

std::string NodeExtensions::GetTemplateName(std::string_view name) {
  // "Box(Clone)(Clone)" is cut at index 3, giving "Box".
  const std::size_t clone = name.find("(Clone)");
  return std::string(clone == std::string_view::npos ? name : name.substr(0, clone));
}

}  // namespace toolkit
