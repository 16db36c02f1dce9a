/*
 * Arranges children in equal cells and reports the space the grid needs. The horizontal pass sets
 * the cell sizes, and the vertical pass places every child on both axes, because the row and
 * column counts may depend on the final width and height. Each Calculate step therefore belongs
 * before the Set step of its axis, and the horizontal pair before the vertical one.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/field_binder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_math.h"

namespace engine::ui {
namespace {

// Like a range check that lets the upper limit win when the limits cross (a grid with no children).
int ClampInt(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

}  // namespace

void GridLayout::DeclareFields(FieldSink& f) {
  f("cellSize", cellSize_);
  f("spacing", spacing_);
  f("constraint", constraint_);
  f("constraintCount", constraintCount_);
  LayoutGroup::DeclareFields(f);
}

// Kept at 1 or more because the count is used as a divisor below.
void GridLayout::SetConstraintCount(int count) { SetProperty(constraintCount_, std::max(1, count)); }

void GridLayout::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(Children().size());
  int minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumns) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRows) {
    // Rounds up the children per row. The small subtraction keeps float error from adding a
    // column: 6 children in 3 rows give 1.999, so 2, while 7 give 2.332, so 3.
    minColumns = preferredColumns = CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f);
  } else {
    minColumns = 1;
    // Aims at a roughly square grid: 10 children prefer 4 columns, though one column is enough as
    // a minimum.
    preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
  }
  const float padding = static_cast<float>(GetPadding().Horizontal());
  // Every column brings one spacing and the surplus one is taken off: 3 columns of 100 with
  // spacing 10 give 330 - 10 = 320 plus padding.
  SetLayoutInputForAxis(padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                        padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x,
                        -1.f, 0);
}

void GridLayout::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(Children().size());
  int minRows = 0;
  if (constraint_ == Constraint::FixedColumns) {
    minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f);
  } else if (constraint_ == Constraint::FixedRows) {
    minRows = constraintCount_;
  } else {
    const RectTransform* rect = GetRectTransform();
    // Reads the width the rectangle has now, so the horizontal pass must have settled it first.
    const float width = rect ? rect->GetRect().Width() : 0.f;
    const int columns = std::max(
        1, FloorToInt((width - static_cast<float>(GetPadding().Horizontal()) + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x)));
    minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(columns));
  }
  const float space =
      static_cast<float>(GetPadding().Vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1.f, 1);
}

void GridLayout::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayout::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayout::SetCellsAlongAxis(int axis) {
  const auto& children = Children();
  const int count = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes only; positions wait for the vertical pass, when the whole grid is known.
    for (RectTransform* child : children) {
      child->SetAnchors({0.f, 1.f}, {0.f, 1.f});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  const RectTransform* rect = GetRectTransform();
  if (!rect) return;
  const float width = rect->GetRect().Width();
  const float height = rect->GetRect().Height();
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumns) {
    cellsX = constraintCount_;
    // Whole-number division rounded up: 7 children in 3 columns give 2 full rows and a remainder
    // of 1, so 3 rows.
    if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRows) {
    cellsY = constraintCount_;
    if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
  } else {
    // Spacing is added once because n cells have only n - 1 gaps. An inner width of 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3 columns; the 0.001 absorbs float error at such
    // exact fits. Cells that do not advance at all would fit without limit, hence INT_MAX, which
    // also avoids dividing by zero.
    cellsX = cellSize_.x + spacing_.x <= 0.f
                 ? INT_MAX
                 : std::max(1, FloorToInt((width - static_cast<float>(GetPadding().Horizontal()) + spacing_.x + 0.001f) /
                                          (cellSize_.x + spacing_.x)));
    cellsY = cellSize_.y + spacing_.y <= 0.f
                 ? INT_MAX
                 : std::max(1, FloorToInt((height - static_cast<float>(GetPadding().Vertical()) + spacing_.y + 0.001f) /
                                          (cellSize_.y + spacing_.y)));
  }
  // Relies on the order of the Corner values: odd ones are on the right, and those from 2 up are
  // at the bottom. LowerLeft is 2, giving 0 and 1.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis_ == StartAxis::Horizontal) {
    perMainAxis = cellsX;
    // Counts only the cells in use, so that alignment works on the visible block: 2 children in a
    // grid 5 wide give an actualX of 2.
    actualX = ClampInt(cellsX, 1, count);
    actualY = ClampInt(cellsY, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
  } else {
    perMainAxis = cellsY;
    actualY = ClampInt(cellsY, 1, count);
    actualX = ClampInt(cellsX, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
  }
  const glm::vec2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis_ == StartAxis::Horizontal) {
      // With 3 cells per row, child 4 lands at x = 1, y = 1.
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors within the used cells: in 3 columns, x = 0 becomes 2, so a partly filled row gathers
    // at the right edge.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

}  // namespace engine::ui
