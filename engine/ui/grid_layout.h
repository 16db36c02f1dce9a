#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/layout_group.h"

namespace engine::ui {

// Lays the children out in cells of one size, `spacing` apart, row by row (or column by column) from a start
// corner. The column count is fixed (FixedColumns), follows from a fixed row count (FixedRows), or is as many
// cells as fit the width (Flexible). Every child gets the cell size and is anchored to the top-left corner.
// The grid's own preferred size is that of the cells it holds: for fixed columns, the height of
// ceil(children / columns) rows. Files set "cellSize", "spacing", "constraint" (a number: 0 Flexible,
// 1 FixedColumns, 2 FixedRows) and "constraintCount".
class GridLayout : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumns, FixedRows };

  glm::vec2 GetCellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 size) { SetProperty(cellSize_, size); }
  glm::vec2 GetSpacing() const { return spacing_; }
  void SetSpacing(glm::vec2 spacing) { SetProperty(spacing_, spacing); }
  Corner GetStartCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner) { SetProperty(startCorner_, corner); }
  StartAxis GetStartAxis() const { return startAxis_; }
  void SetStartAxis(StartAxis axis) { SetProperty(startAxis_, axis); }
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { SetProperty(constraint_, constraint); }
  int GetConstraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int count);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  void DeclareFields(FieldSink& f) override;

 private:
  void SetCellsAlongAxis(int axis);

  glm::vec2 cellSize_{100.f, 100.f};
  glm::vec2 spacing_{0.f, 0.f};
  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine::ui
