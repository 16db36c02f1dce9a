#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/behaviour.h"
#include "engine/ui/layout.h"

namespace engine::ui {

class RectTransform;

// Space kept free inside a layout group's rectangle, in pixels.
struct Padding {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
  bool operator==(const Padding&) const = default;
};

// Where content smaller than the space goes.
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Base of the components that place their node's active child rectangles in the layout pass (children that
// are not rectangle transforms, inactive ones and ones pending destruction are left out). A group marks its
// layout dirty when a setting changes, when it is enabled, when its children change and (as the topmost
// group) when its own rectangle changes size; placing is done by the pass, never at once. A disabled group
// leaves its children where they are. Its own sizes (minimum, preferred, flexible) come from its children.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
 public:
  const Padding& GetPadding() const { return padding_; }
  void SetPadding(const Padding& padding);
  Alignment GetChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(Alignment alignment);

  float GetMinWidth() const override { return totalMin_[0]; }
  float GetPreferredWidth() const override { return totalPreferred_[0]; }
  float GetFlexibleWidth() const override { return totalFlexible_[0]; }
  float GetMinHeight() const override { return totalMin_[1]; }
  float GetPreferredHeight() const override { return totalPreferred_[1]; }
  float GetFlexibleHeight() const override { return totalFlexible_[1]; }
  // Collects the children to lay out; subclasses call it first.
  void CalculateLayoutInputHorizontal() override;

  // Called by the node's rectangle transform when its size changed.
  void OnRectDimensionsChanged();

 protected:
  RectTransform* GetRectTransform() const;
  const std::vector<RectTransform*>& Children() const { return children_; }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // 0, 0.5 or 1 along the axis, from the child alignment.
  float GetAlignmentOnAxis(int axis) const;
  // The offset from the start edge at which content of `requiredSpaceWithoutPadding` starts.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places a child from the left (axis 0) or top (axis 1) edge: with a size, or keeping its own.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position);

  // Marks the layout for the next pass, when the group is active and enabled.
  void SetDirty();
  template <class T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsRootLayoutGroup() const;

  Padding padding_;
  Alignment childAlignment_ = Alignment::UpperLeft;
  std::vector<RectTransform*> children_;
  glm::vec2 totalMin_{0.f};
  glm::vec2 totalPreferred_{0.f};
  glm::vec2 totalFlexible_{0.f};
};

}  // namespace engine::ui
