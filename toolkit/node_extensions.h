#pragma once

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/transform.h"

namespace toolkit {

// Component, child, layer and path helpers on nodes.
class NodeExtensions {
 public:
  // The node's first T; when it has none, a new T attached to it.
  template <class T>
  static T* GetOrAddComponent(engine::Node& go) {
    if (T* existing = go.GetComponent<T>()) return existing;
    return go.AddComponent<T>();
  }
  template <class T>
  static bool HasComponent(const engine::Node& go) {
    return go.GetComponent<T>() != nullptr;
  }

  // The node's layer, then each child's subtree in index order.
  static void SetLayerRecursively(engine::Node& obj, int layer);

  // Find by path under root (one level or an explicit path, not a deep search), then that child's first T.
  // Inactive children are found either way; the flag is kept for callers that pass it.
  template <class T>
  static T* FindComponentInChildren(engine::Node& root, std::string_view name, bool includeInactives = true) {
    (void)includeInactives;
    engine::Node* child = FindChild(root, name);
    return child ? child->GetComponent<T>() : nullptr;
  }

  // The direct children in index order, lazily; the child count is read again at every step.
  static auto GetChildren(engine::Node& obj) {
    engine::Node* parent = &obj;
    return std::views::iota(0) | std::views::take_while([parent](int i) { return i < parent->GetChildCount(); }) |
           std::views::transform([parent](int i) { return parent->GetChild(i); });
  }

  // Find by path under root.
  static engine::Node* FindChild(engine::Node& root, std::string_view name) { return root.Find(name); }
  // Find by path under root; when that finds nothing, the same on each child in index order.
  static engine::Node* FindChildRecoursively(engine::Node& root, std::string_view name);

  // TransformExtensions::GetScenePathForObject of the nodes' transforms.
  static std::string GetPath(const engine::Node& obj, const engine::Node* startingPoint = nullptr);

  // The name cut before the first "(Clone)" (the suffix copies of a template get), or the whole name.
  static std::string GetTemplateName(const engine::Node& obj) { return GetTemplateName(obj.GetName()); }
  static std::string GetTemplateName(std::string_view name);

  // For each direct child in index order, its first T; children without one are skipped.
  template <class T>
  static std::vector<T*> GetChildrenComponents(engine::Node& go) {
    std::vector<T*> out;
    for (int i = 0; i < go.GetChildCount(); ++i)
      if (T* c = go.GetChild(i)->GetComponent<T>()) out.push_back(c);
    return out;
  }
};

}  // namespace toolkit
