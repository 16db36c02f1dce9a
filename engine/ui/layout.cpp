#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>

#include "engine/node.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

bool Speaks(const Component* c) { return c->IsAlive() && c->IsActiveAndEnabled(); }

bool HasEnabledLayoutGroup(const Node& node) {
  for (int i = 0; i < node.GetComponentCount(); ++i)
    if (auto* g = dynamic_cast<const LayoutGroup*>(node.GetComponentAt(i)); g && Speaks(g)) return true;
  return false;
}

bool HasEnabledController(const Node& node) {
  for (int i = 0; i < node.GetComponentCount(); ++i) {
    const Component* c = node.GetComponentAt(i);
    if (dynamic_cast<const ILayoutController*>(c) && Speaks(c)) return true;
  }
  return false;
}

void Calculate(RectTransform& rect, int axis) {
  const Node& node = rect.GetNode();
  bool any = false;
  for (int i = 0; i < node.GetComponentCount() && !any; ++i) {
    const Component* c = node.GetComponentAt(i);
    any = (dynamic_cast<const ILayoutElement*>(c) && Speaks(c)) || dynamic_cast<const LayoutGroup*>(c);
  }
  // Without elements or a group here, the subtree is no part of this layout (deeper groups are roots of their own).
  if (!any) return;
  // Children first: a parent's sizes come from its children's.
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (RectTransform* child = RectTransform::Of(*node.GetChild(i))) Calculate(*child, axis);
  for (int i = 0; i < node.GetComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    auto* element = dynamic_cast<ILayoutElement*>(c);
    if (!element || !Speaks(c)) continue;
    if (axis == 0) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  }
}

void Control(RectTransform& rect, int axis) {
  const Node& node = rect.GetNode();
  if (!HasEnabledController(node)) return;
  // Parents first: children are placed inside the sizes their parents just got.
  for (int i = 0; i < node.GetComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    auto* controller = dynamic_cast<ILayoutController*>(c);
    if (!controller || !Speaks(c)) continue;
    if (axis == 0) {
      controller->SetLayoutHorizontal();
    } else {
      controller->SetLayoutVertical();
    }
  }
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (RectTransform* child = RectTransform::Of(*node.GetChild(i))) Control(*child, axis);
}

template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter get, float fallback) {
  const Node& node = rect.GetNode();
  float value = fallback;
  int priority = INT_MIN;
  for (int i = 0; i < node.GetComponentCount(); ++i) {
    const Component* c = node.GetComponentAt(i);
    auto* element = dynamic_cast<const ILayoutElement*>(c);
    if (!element || !Speaks(c)) continue;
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

void Layout::MarkForRebuild(RectTransform& rect) {
  if (!rect.IsAlive() || !rect.IsAttached()) return;
  RectTransform* root = &rect;
  for (RectTransform* parent = rect.GetParentRect(); parent && HasEnabledLayoutGroup(parent->GetNode());
       parent = parent->GetParentRect())
    root = parent;
  if (root == &rect && !HasEnabledController(rect.GetNode())) return;
  UiSystem::Of(rect.GetEngine()).QueueLayoutRoot(*root);
}

void Layout::ChildrenChanged(RectTransform& parent) {
  if (parent.IsAlive() && parent.IsAttached() && HasEnabledLayoutGroup(parent.GetNode())) MarkForRebuild(parent);
}

void Layout::Rebuild(RectTransform& root) {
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
  return std::max(GetMinSize(rect, axis), preferred);
}

float Layout::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); }, 0.f)
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); }, 0.f);
}

}  // namespace engine::ui
