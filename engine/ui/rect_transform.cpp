/*
 * Computes a rectangle from its parent's rectangle, anchors, pivot and size delta, and keeps the
 * local position in step with the anchored one. Changes of anchors, pivot or size end in Refresh,
 * which passes a changed rectangle down to the children and then to the node's layout groups. A
 * local position set from elsewhere flows back into the anchored position; `syncing_` tells the
 * two directions apart. Changes of parent, order or activity are reported to the parent's layout.
 */
#include "engine/ui/rect_transform.h"

#include <memory>

#include "engine/node.h"
#include "engine/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {

Node* RectTransform::CreateNode(std::string name, Node* parent) {
  World& world = parent ? parent->GetWorld() : World::Current();
  return world.CreateNode(std::move(name), parent, std::make_shared<RectTransform>());
}

RectTransform* RectTransform::Of(const Node& node) {
  if (!node.IsAlive()) return nullptr;
  return dynamic_cast<RectTransform*>(&node.GetTransform());
}

RectTransform* RectTransform::GetParentRect() const {
  if (!IsAttached()) return nullptr;
  Node* parent = GetNode().GetParent();
  return parent ? Of(*parent) : nullptr;
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = GetParentRect();
  // Without a parent rectangle the anchors contribute nothing, and the size is the size delta
  // alone.
  return parent ? parent->rect_ : Rect{};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  // On one axis, a parent starting at -100 with width 200, anchors 0 and 0.5 and pivot 0.5 gives
  // -100 + 200 * 0.25 = -50.
  return parentRect.position + parentRect.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Refresh();
}

void RectTransform::SetPivot(glm::vec2 value) {
  if (value == pivot_) return;
  pivot_ = value;
  Refresh();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  if (value == sizeDelta_) return;
  sizeDelta_ = value;
  Refresh();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  if (value == anchoredPosition_) return;
  anchoredPosition_ = value;
  // The rectangle is stored relative to the pivot, so a move leaves it unchanged and the children
  // need no refresh.
  SyncLocalPosition(ParentRect());
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  // Moves the minimum corner and holds the maximum one. With pivot 0.5 and an offset of 10, the
  // size shrinks by 10 and the pivot moves by 5, so the far edge stays: +5 - 5 = 0.
  const glm::vec2 offset = value - GetOffsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (glm::vec2(1.f) - pivot_);
  Refresh();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  // The mirror case: the growth is shared out by the pivot so that the minimum corner stays.
  const glm::vec2 offset = value - GetOffsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  glm::vec2 delta = sizeDelta_;
  // Inverts the size formula in Refresh: a size of 150 under a parent of 200 with anchors 0 and
  // 0.5 needs a delta of 150 - 100 = 50.
  delta[i] = size - ParentRect().size[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.f : 0.f;
  glm::vec2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
  min[i] = anchor;
  max[i] = anchor;
  delta[i] = size;
  // The inset runs inwards from the edge. At the top, inset 10, size 40 and pivot 0.5 give -10 -
  // 20 = -30, which puts the upper edge at -10; at the left they give 10 + 20 = 30.
  position[i] = end ? -inset - size * (1.f - pivot_[i]) : inset + size * pivot_[i];
  // The values are compared and stored together, so a placement costs one refresh at most, and
  // repeating it costs none.
  if (min == anchorMin_ && max == anchorMax_ && delta == sizeDelta_ && position == anchoredPosition_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  sizeDelta_ = delta;
  anchoredPosition_ = position;
  Refresh();
}

const LayoutParts& RectTransform::GetLayoutParts() const {
  const Node& node = GetNode();
  // The lists hold until the node's component version changes. They are then refilled in place, so
  // a reference returned earlier shows the new content.
  if (layoutPartsKnown_ && layoutPartsVersion_ == node.GetComponentVersion()) return layoutParts_;
  layoutParts_.elements.clear();
  layoutParts_.controllers.clear();
  // The transform itself (component 0) is neither.
  for (int i = 1; i < node.GetComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) layoutParts_.elements.emplace_back(c, e);
    if (auto* l = dynamic_cast<ILayoutController*>(c)) layoutParts_.controllers.emplace_back(c, l);
  }
  layoutPartsVersion_ = node.GetComponentVersion();
  layoutPartsKnown_ = true;
  return layoutParts_;
}

void RectTransform::GetLocalCorners(std::array<glm::vec3, 4>& corners) const {
  const Rect& r = rect_;
  // Corners go from bottom left to top left, top right and bottom right.
  corners[0] = {r.XMin(), r.YMin(), 0.f};
  corners[1] = {r.XMin(), r.YMax(), 0.f};
  corners[2] = {r.XMax(), r.YMax(), 0.f};
  corners[3] = {r.XMax(), r.YMin(), 0.f};
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& corners) const {
  GetLocalCorners(corners);
  for (auto& corner : corners) corner = TransformPoint(corner);
}

void RectTransform::Refresh() {
  const Rect parentRect = ParentRect();
  const glm::vec2 size = parentRect.size * (anchorMax_ - anchorMin_) + sizeDelta_;
  // With size 100 and pivot 0.25, the rectangle runs from -25 to 75 around the pivot.
  const Rect rect{-pivot_ * size, size};
  // Comes before the early return because a change in the parent can move this rectangle without
  // resizing it.
  SyncLocalPosition(parentRect);
  if (rect == rect_) return;
  // Stored before the loop, since the children read it through ParentRect.
  rect_ = rect;
  if (!IsAttached()) return;
  Node& node = GetNode();
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (RectTransform* child = Of(*node.GetChild(i))) child->Refresh();
  // By index: a group's reaction may not change the list, but stays safe if it does.
  for (std::size_t i = 0; i < layoutGroups_.size(); ++i)
    if (layoutGroups_[i]->IsAlive()) layoutGroups_[i]->OnRectDimensionsChanged();
}

void RectTransform::SyncLocalPosition(const Rect& parentRect) {
  const glm::vec2 place = AnchorReference(parentRect) + anchoredPosition_;
  const glm::vec3& local = GetLocalPosition();
  if (place.x == local.x && place.y == local.y) return;
  // Without the flag, OnLocalPositionChanged would derive the anchored position back from the
  // rounded sum, and it could drift.
  syncing_ = true;
  SetLocalPosition({place.x, place.y, local.z});
  syncing_ = false;
}

void RectTransform::OnLocalPositionChanged() {
  if (syncing_) return;
  const glm::vec3& local = GetLocalPosition();
  // Inverts SyncLocalPosition: a local 30 with the anchor reference at -50 gives an anchored 80.
  anchoredPosition_ = glm::vec2(local.x, local.y) - AnchorReference(ParentRect());
}

void RectTransform::NotifyParentLayout(Node* parent) const {
  if (!parent || !parent->IsAlive()) return;
  if (RectTransform* rect = Of(*parent)) Layout::ChildrenChanged(*rect);
}

void RectTransform::OnParentChanged() {
  Node& node = GetNode();
  Node* parent = node.GetParent();
  // The node already reports its new parent, so the remembered one is needed to mark the layout
  // that lost this child.
  if (Node* previous = lastParent_.Get(); previous != parent) NotifyParentLayout(previous);
  lastParent_ = parent ? Ref<Node>::FromThis(parent) : Ref<Node>();
  // The anchored values are kept across the move and applied to the new parent's rectangle.
  Refresh();
  NotifyParentLayout(parent);
}

void RectTransform::OnEnable() { NotifyParentLayout(GetNode().GetParent()); }
void RectTransform::OnDisable() { NotifyParentLayout(GetNode().GetParent()); }
void RectTransform::OnSiblingIndexChanged() { NotifyParentLayout(GetNode().GetParent()); }

}  // namespace engine::ui
