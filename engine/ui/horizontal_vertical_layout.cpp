/*
 * Computes and applies row or column layout, with one pair of functions serving both directions.
 * CalcAlongAxis sums up what the children need on an axis, and SetChildrenAlongAxis later reads
 * those totals to share out the actual size, so the calculation has to come first. Both take child
 * sizes from GetChildSizes, which keeps the totals and the placement in agreement.
 */
#include "engine/ui/horizontal_vertical_layout.h"

#include <algorithm>

#include "engine/field_binder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {

void HorizontalOrVerticalLayout::DeclareFields(FieldSink& f) {
  f("spacing", spacing_);
  LayoutGroup::DeclareFields(f);
}

void HorizontalOrVerticalLayout::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                               float& flexible) const {
  // A child whose size is not controlled counts with its size delta as both minimum and preferred,
  // so it neither shrinks nor grows.
  if (!controlSize_[axis]) {
    min = child.GetSizeDelta()[axis];
    preferred = min;
    flexible = 0.f;
  } else {
    min = Layout::GetMinSize(child, axis);
    preferred = Layout::GetPreferredSize(child, axis);
    flexible = Layout::GetFlexibleSize(child, axis);
  }
  // Raises only those below 1; a child with flexible size 3 keeps its larger share.
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayout::CalcAlongAxis(int axis) {
  const float padding = static_cast<float>(axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical());
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0.f;
  // False on the main axis: a row (vertical_ false) on axis 0, or a column on axis 1.
  const bool alongOtherAxis = vertical_ ^ (axis == 1);
  for (const RectTransform* child : Children()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      // Across the layout the largest child decides, while along it the sizes add up.
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !Children().empty()) {
    // Each child added one spacing, but there is one gap fewer. Children of 100 and 50 with
    // spacing 10 and padding 20 give 190 - 10 = 180.
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayout::SetChildrenAlongAxis(int axis) {
  const RectTransform* own = GetRectTransform();
  if (!own) return;
  const float size = own->GetRect().size[axis];
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = vertical_ ^ (axis == 1);
  const float padding = static_cast<float>(axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical());
  if (alongOtherAxis) {
    const float inner = size - padding;
    for (RectTransform* child : Children()) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, min, preferred, flexible);
      // With size 300 and padding 20, a flexible child takes the inner 280, while an inflexible
      // one preferring 100 stops at 100.
      const float required = ClampTo(inner, min, flexible > 0.f ? size : preferred);
      const float start = GetStartOffset(axis, required);
      if (controlSize_[axis]) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // Aligns the child within its slot: a slot of 280, a child of 100 and an alignment of 0.5
        // shift it by 90.
        const float offsetInCell = (required - child->GetSizeDelta()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float position = static_cast<float>(axis == 0 ? GetPadding().left : GetPadding().top);
  float flexibleMultiplier = 0.f;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.f) {
    if (GetTotalFlexibleSize(axis) == 0.f) {
      // Nobody takes the spare space, so the whole block is aligned. Padding is removed because
      // the start offset is asked for the content alone.
      position = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
    } else if (GetTotalFlexibleSize(axis) > 0.f) {
      // Spare space per unit of flexible size: a surplus of 100 over flexible sizes 1 and 3 is 25
      // a unit, so they gain 25 and 75.
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0.f;
  // How far children grow from minimum to preferred: totals of 100 and 200 in a size of 150 give
  // 0.5. Equal totals are left out, as they would divide by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = ClampTo((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.f, 1.f);
  for (RectTransform* child : Children()) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * flexibleMultiplier;
    if (controlSize_[axis]) {
      SetChildAlongAxis(*child, axis, position, childSize);
    } else {
      const float offsetInCell = (childSize - child->GetSizeDelta()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, position + offsetInCell);
    }
    // Advances by the slot and not by the child's own size, so an uncontrolled child may leave a
    // gap or overlap the next one.
    position += childSize + spacing_;
  }
}

void HorizontalOrVerticalLayout::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0);
}
void HorizontalOrVerticalLayout::CalculateLayoutInputVertical() { CalcAlongAxis(1); }
void HorizontalOrVerticalLayout::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }
void HorizontalOrVerticalLayout::SetLayoutVertical() { SetChildrenAlongAxis(1); }

}  // namespace engine::ui
