/*
 * Does the work that layout groups share: collecting children, keeping the totals reported as the
 * group's own sizes, and turning padding and alignment into positions. The child list is refilled
 * by each horizontal measuring step and stands until the next one, so that step has to run before
 * the list is used. While enabled, the group is enlisted on its rectangle, which is how marking
 * and size changes find it. State changes only mark the layout; the pass does the placing.
 */
#include "engine/ui/layout_group.h"

#include "engine/node.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* LayoutGroup::GetRectTransform() const { return RectTransform::Of(GetNode()); }

void LayoutGroup::SetPadding(const Padding& padding) { SetProperty(padding_, padding); }
void LayoutGroup::SetChildAlignment(Alignment alignment) { SetProperty(childAlignment_, alignment); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  children_.clear();
  const Node& node = GetNode();
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const Node& child = *node.GetChild(i);
    if (!child.IsAlive() || !child.ActiveInHierarchy()) continue;
    if (RectTransform* rect = RectTransform::Of(child)) children_.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  // Relies on the enum running row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1
  // across and 5 / 3 = 1 gives 0.5 down.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const RectTransform* rect = GetRectTransform();
  const float available = rect ? rect->GetRect().size[axis] : 0.f;
  // With 100 available, padding of 10 on both sides and content of 60, the surplus is 20, so
  // centred content starts at 10 + 10 = 20. Content that is too large makes the surplus negative,
  // which moves a centred or end-aligned start back past the padding.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  // The size delta can stand for the size because placing closes the child's anchors on this axis.
  SetChildAlongAxis(child, axis, position, child.GetSizeDelta()[axis]);
}

void LayoutGroup::SetDirty() {
  if (!IsActiveAndEnabled()) return;
  if (RectTransform* rect = GetRectTransform()) Layout::MarkForRebuild(*rect);
}

void LayoutGroup::OnEnable() {
  if (RectTransform* rect = GetRectTransform()) rect->Enlist(rect->layoutGroups_, *this);
  SetDirty();
}

void LayoutGroup::OnDisable() {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  // Marks directly below, since SetDirty does nothing for a group that is not active and enabled.
  RectTransform::Delist(rect->layoutGroups_, *this);
  // The layouts above may depend on this one's sizes.
  Layout::MarkForRebuild(*rect);
}

bool LayoutGroup::IsRootLayoutGroup() const {
  const Node* parent = GetNode().GetParent();
  if (!parent) return true;
  for (int i = 0; i < parent->GetComponentCount(); ++i)
    if (dynamic_cast<const LayoutGroup*>(parent->GetComponentAt(i))) return false;
  return true;
}

void LayoutGroup::OnRectDimensionsChanged() {
  // A nested group is resized while its parent places it, and the same walk then goes on to the
  // nested group, so marking again would be needless.
  if (IsRootLayoutGroup()) SetDirty();
}

}  // namespace engine::ui
