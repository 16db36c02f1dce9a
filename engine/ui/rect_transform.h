#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/node.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class LayoutGroup;
class UiSystem;

// The transform of an interface node: a rectangle placed relative to the parent's rectangle.
//
// The anchors (0..1 of the parent's rectangle, minimum and maximum corner) fix the reference area; the size is
// the anchors' span of the parent's size plus `sizeDelta`; the pivot (0..1 of the own rectangle) is the
// node's origin, placed at the anchors' reference point plus `anchoredPosition`. GetRect() is the rectangle in
// the node's own space (its minimum corner is -pivot * size). A parent that is not a rectangle transform
// counts as a zero rectangle at its origin.
//
// The anchored position is kept when the parent's rectangle, the anchors or the pivot change, and when the
// node moves to another parent keeping its local values; re-parenting that keeps the world pose, and every
// write of the local or world position (a tween, a drag), keeps the place and changes the anchored position.
// Rectangles are kept up to date at once: a change reaches the whole subtree before the setter returns.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  // A new interface node under `parent` (or a root of the active scene) in the parent's world, else the
  // current one.
  static Node* CreateNode(std::string name, Node* parent = nullptr);
  // The node's rectangle transform, or null for a node with a plain transform.
  static RectTransform* Of(const Node& node);

  glm::vec2 GetAnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 value);
  glm::vec2 GetAnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 GetPivot() const { return pivot_; }
  void SetPivot(glm::vec2 value);
  glm::vec2 GetSizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 value);
  glm::vec2 GetAnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 value);
  // The lower-left and upper-right corners relative to the anchors' corners.
  glm::vec2 GetOffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  void SetOffsetMin(glm::vec2 value);
  glm::vec2 GetOffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.f) - pivot_); }
  void SetOffsetMax(glm::vec2 value);

  const Rect& GetRect() const { return rect_; }
  // Corners in the node's own space, then in world space: bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(std::array<glm::vec3, 4>& corners) const;
  void GetWorldCorners(std::array<glm::vec3, 4>& corners) const;

  // Sets the size along an axis by changing `sizeDelta`, the anchors staying as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one edge of the parent, `inset` from it, with the given size along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's rectangle transform, or null.
  RectTransform* GetParentRect() const;

  // The node's active and enabled graphics, canvas groups and layout groups, in component order. Those
  // components keep the lists from their enable hooks, so walks over the interface need no type tests.
  const std::vector<Graphic*>& GetEnabledGraphics() const { return graphics_; }
  const std::vector<CanvasGroup*>& GetEnabledCanvasGroups() const { return canvasGroups_; }
  const std::vector<LayoutGroup*>& GetEnabledLayoutGroups() const { return layoutGroups_; }
  // The node's layout elements and controllers, found again only when its component list changed.
  const LayoutParts& GetLayoutParts() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnLocalPositionChanged() override;
  void OnSiblingIndexChanged() override;

 private:
  friend class CanvasGroup;
  friend class Graphic;
  friend class LayoutGroup;
  friend class UiSystem;

  // Adds in component order (once) or removes a component of this node.
  template <class T>
  void Enlist(std::vector<T*>& list, T& component);
  template <class T>
  static void Delist(std::vector<T*>& list, T& component);

  // The parent's rectangle, or a zero one.
  Rect ParentRect() const;
  glm::vec2 AnchorReference(const Rect& parentRect) const;
  // Recomputes the rectangle and the local position from the parent; a changed rectangle reaches the children.
  void Refresh();
  void SyncLocalPosition(const Rect& parentRect);
  void NotifyParentLayout(Node* parent) const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.f};
  glm::vec2 anchoredPosition_{0.f};
  Rect rect_{{-50.f, -50.f}, {100.f, 100.f}};
  // The parent the node had when it was last told, so that a move can mark the old parent's layout.
  Ref<Node> lastParent_;
  std::vector<Graphic*> graphics_;
  std::vector<CanvasGroup*> canvasGroups_;
  std::vector<LayoutGroup*> layoutGroups_;
  mutable LayoutParts layoutParts_;
  mutable std::uint32_t layoutPartsVersion_ = 0;
  mutable bool layoutPartsKnown_ = false;
  bool syncing_ = false;
  bool layoutQueued_ = false;
};

template <class T>
void RectTransform::Enlist(std::vector<T*>& list, T& component) {
  if (std::find(list.begin(), list.end(), &component) != list.end()) return;
  const Node& node = GetNode();
  const int index = node.GetComponentIndex(component);
  auto at = std::find_if(list.begin(), list.end(), [&](T* other) { return node.GetComponentIndex(*other) > index; });
  list.insert(at, &component);
}

template <class T>
void RectTransform::Delist(std::vector<T*>& list, T& component) {
  std::erase(list, &component);
}

}  // namespace engine::ui
