#pragma once

#include <utility>
#include <vector>

namespace engine {
class Component;
}

namespace engine::ui {

class RectTransform;

// Something that has a size for the layout pass: minimum, preferred and flexible sizes per axis (a negative
// value means "no opinion"). The pass asks for horizontal inputs first, children before parents.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float GetMinWidth() const = 0;
  virtual float GetPreferredWidth() const = 0;
  virtual float GetFlexibleWidth() const = 0;
  virtual float GetMinHeight() const = 0;
  virtual float GetPreferredHeight() const = 0;
  virtual float GetFlexibleHeight() const = 0;
  // Among the elements of one node, the highest priority speaks; ties take the largest value.
  virtual int GetLayoutPriority() const { return 0; }
};

// Something that places rectangles in the layout pass, horizontally first, parents before children.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// The components of one node that take part in layout, enabled or not, in component order.
struct LayoutParts {
  std::vector<std::pair<Component*, ILayoutElement*>> elements;
  std::vector<std::pair<Component*, ILayoutController*>> controllers;
};

// The layout pass. Layout groups (and whatever changes what they lay out) mark their layout root dirty; the
// engine's layout phase, after the late update and before end-of-frame work, rebuilds every dirty root, and
// Canvas::ForceUpdate() does the same at once.
class Layout {
 public:
  // Queues the layout root of `rect`: its topmost chain of enabled layout groups above it, or itself when it
  // has an enabled layout controller; nothing otherwise.
  static void MarkForRebuild(RectTransform& rect);
  // The children of `parent` changed (added, removed, (de)activated, reordered): its layout, if it has one,
  // is marked.
  static void ChildrenChanged(RectTransform& parent);
  // Lays out `root` and everything under it that its controllers reach, now.
  static void Rebuild(RectTransform& root);

  // Sizes of a rectangle as its enabled layout elements give them (0 for min and preferred when none speaks,
  // 0 for flexible); the preferred size is at least the minimum. `axis` 0 is horizontal, 1 vertical.
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
};

}  // namespace engine::ui
