/*
 * Measures and places trees of rectangles, and answers size queries for single ones. A change
 * climbs to its layout root and is queued there; Rebuild later walks that tree four times. Widths
 * are measured from the leaves up and applied from the root down, then heights likewise, so a
 * height may depend on a width already applied. Size queries merge what the speaking elements of
 * one node report.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>

#include "engine/node.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// The cached parts also list disabled components, so their users filter with this at the time of
// use.
bool Speaks(const Component* c) { return c->IsAlive() && c->IsActiveAndEnabled(); }

// Groups join this list in OnEnable and leave it in OnDisable, so only being alive is left to
// check.
bool HasEnabledLayoutGroup(const RectTransform& rect) {
  for (const LayoutGroup* g : rect.GetEnabledLayoutGroups())
    if (g->IsAlive()) return true;
  return false;
}

bool HasEnabledController(const RectTransform& rect) {
  for (const auto& [component, controller] : rect.GetLayoutParts().controllers)
    if (Speaks(component)) return true;
  return false;
}

void Calculate(RectTransform& rect, int axis) {
  const LayoutParts& parts = rect.GetLayoutParts();
  bool any = false;
  for (const auto& [component, element] : parts.elements) any = any || Speaks(component);
  // Without elements here (a group is one), the subtree is no part of this layout: deeper groups are roots of
  // their own.
  if (!any) return;
  // Children first: a parent's sizes come from its children's.
  const Node& node = rect.GetNode();
  // A child that is not a rectangle ends the descent, along with all that lies below it.
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (RectTransform* child = RectTransform::Of(*node.GetChild(i))) Calculate(*child, axis);
  // By index: the list is the node's cache, which the calls do not change.
  for (std::size_t i = 0; i < parts.elements.size(); ++i) {
    const auto& [component, element] = parts.elements[i];
    if (!Speaks(component)) continue;
    if (axis == 0) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  }
}

// Stops at the first rectangle without a speaking controller, so a group below a plain rectangle
// is not placed from here.
void Control(RectTransform& rect, int axis) {
  if (!HasEnabledController(rect)) return;
  const LayoutParts& parts = rect.GetLayoutParts();
  // Parents first: children are placed inside the sizes their parents just got.
  for (std::size_t i = 0; i < parts.controllers.size(); ++i) {
    const auto& [component, controller] = parts.controllers[i];
    if (!Speaks(component)) continue;
    if (axis == 0) {
      controller->SetLayoutHorizontal();
    } else {
      controller->SetLayoutVertical();
    }
  }
  const Node& node = rect.GetNode();
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (RectTransform* child = RectTransform::Of(*node.GetChild(i))) Control(*child, axis);
}

// Values 50 at priority 0, then 20 and 30 at priority 1, give 30: the higher priority replaces 50
// with 20, then the tie takes the larger. A negative value is skipped before its priority counts,
// so it cannot hide a lower-priority answer.
template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter get, float fallback) {
  float value = fallback;
  int priority = INT_MIN;
  for (const auto& [component, element] : rect.GetLayoutParts().elements) {
    if (!Speaks(component)) continue;
    const float v = get(*element);
    if (v < 0.f) continue;
    const int p = element->GetLayoutPriority();
    if (p > priority) {
      value = v;
      priority = p;
    } else if (p == priority && v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

// The climb needs an unbroken chain: it ends at the first parent without an enabled group, even if
// another group sits higher up.
void Layout::MarkForRebuild(RectTransform& rect) {
  if (!rect.IsAlive() || !rect.IsAttached()) return;
  RectTransform* root = &rect;
  for (RectTransform* parent = rect.GetParentRect(); parent && HasEnabledLayoutGroup(*parent);
       parent = parent->GetParentRect())
    root = parent;
  // An unchanged root means no group lays this rectangle out, so only a controller of its own
  // gives the pass any work.
  if (root == &rect && !HasEnabledController(rect)) return;
  UiSystem::Of(rect.GetEngine()).QueueLayoutRoot(*root);
}

void Layout::ChildrenChanged(RectTransform& parent) {
  if (parent.IsAlive() && parent.IsAttached() && HasEnabledLayoutGroup(parent)) MarkForRebuild(parent);
}

void Layout::Rebuild(RectTransform& root) {
  // Checked again because a queued root may have died or been detached since it was marked.
  if (!root.IsAlive() || !root.IsAttached()) return;
  Calculate(root, 0);
  Control(root, 0);
  Calculate(root, 1);
  Control(root, 1);
}

float Layout::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0.f)
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0.f);
}

float Layout::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred =
      axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetPreferredWidth(); }, 0.f)
                : LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetPreferredHeight(); }, 0.f);
  // A minimum of 40 with a preferred size of 30 gives 40.
  return std::max(GetMinSize(rect, axis), preferred);
}

float Layout::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); }, 0.f)
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); }, 0.f);
}

}  // namespace engine::ui
