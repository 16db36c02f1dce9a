#pragma once

#include <vector>

#include "engine/behaviour.h"

namespace engine::ui {

class Graphic;
class RectTransform;

// The root of a tree of interface nodes. An overlay canvas covers the screen: the engine fits its rectangle to
// the screen size, so that its world coordinates are screen pixels (origin bottom left), and only overlay
// canvases take pointer hits. A world canvas is a rectangle placed in the 3D scene by its own transform; it is
// laid out like any other, but nothing is drawn and no pointer reaches it.
//
// Draw order: root overlay canvases by ascending sort order, equal ones in hierarchy order; inside a canvas,
// depth first in sibling order, so a later sibling draws (and is hit) above an earlier one. A canvas under
// another canvas is part of its parent's tree and draws in its place there.
class Canvas : public Behaviour {
 public:
  enum class RenderMode { Overlay, World };
  // Image sizes from sprites are in pixels at this many sprite pixels per unit.
  static constexpr float kReferencePixelsPerUnit = 100.f;

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  int GetSortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  Canvas* GetRootCanvas() const;
  RectTransform* GetRectTransform() const;

  // The graphics of this canvas's tree that are drawn (active and enabled), bottom first.
  void CollectGraphics(std::vector<Graphic*>& out) const;

  // Runs the layout pass of the current engine now (fitting overlay canvases and rebuilding dirty layouts).
  static void ForceUpdate();

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::Overlay;
  int sortOrder_ = 0;
};

// The nearest enabled canvas at or above the node, or null.
Canvas* FindCanvas(const Node& node);

}  // namespace engine::ui
