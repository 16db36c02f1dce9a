#pragma once

#include "engine/ui/layout_group.h"

namespace engine::ui {

// Lays the children out in a row or a column, `spacing` apart, in sibling order.
//
// Along the main axis each child takes its size (its own, or with child control its layout sizes: minimum,
// growing toward preferred as space allows); spare space goes to flexible children (with force-expand every
// child counts as flexible 1), else the row is placed by the child alignment. Across, each child fills the
// space up to its size (with control; flexible children fill it all) or keeps its own size, aligned.
class HorizontalOrVerticalLayout : public LayoutGroup {
 public:
  float GetSpacing() const { return spacing_; }
  void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
  bool GetChildForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool value) { SetProperty(forceExpand_[0], value); }
  bool GetChildForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool value) { SetProperty(forceExpand_[1], value); }
  bool GetChildControlWidth() const { return controlSize_[0]; }
  void SetChildControlWidth(bool value) { SetProperty(controlSize_[0], value); }
  bool GetChildControlHeight() const { return controlSize_[1]; }
  void SetChildControlHeight(bool value) { SetProperty(controlSize_[1], value); }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  explicit HorizontalOrVerticalLayout(bool vertical) : vertical_(vertical) {}
  void DeclareFields(FieldSink& f) override;

 private:
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);
  void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

  const bool vertical_;
  float spacing_ = 0.f;
  bool forceExpand_[2] = {true, true};
  bool controlSize_[2] = {false, false};
};

class HorizontalLayout : public HorizontalOrVerticalLayout {
 public:
  HorizontalLayout() : HorizontalOrVerticalLayout(false) {}
};

class VerticalLayout : public HorizontalOrVerticalLayout {
 public:
  VerticalLayout() : HorizontalOrVerticalLayout(true) {}
};

}  // namespace engine::ui
