#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Calls visit(group) for the node's enabled groups: from the rectangle transform's list, else by type tests.
template <class Visit>
void ForEachGroup(const Node& node, const RectTransform* rect, Visit&& visit) {
  if (rect) {
    for (const CanvasGroup* g : rect->GetEnabledCanvasGroups())
      if (g->IsAlive()) visit(*g);
    return;
  }
  for (int i = 0; i < node.GetComponentCount(); ++i) {
    auto* g = dynamic_cast<const CanvasGroup*>(node.GetComponentAt(i));
    if (g && g->IsAlive() && g->IsActiveAndEnabled()) visit(*g);
  }
}

// The groups of one node: whether all of them allow `flag`, and whether one of them cuts the parents off.
template <class Flag>
bool Through(const Node& node, const RectTransform* rect, bool inherited, Flag flag) {
  bool allowed = true;
  bool ignoreParents = false;
  ForEachGroup(node, rect, [&](const CanvasGroup& g) {
    allowed = allowed && (g.*flag)();
    ignoreParents = ignoreParents || g.GetIgnoreParentGroups();
  });
  return allowed && (ignoreParents || inherited);
}

// Bottom up: a group that forbids ends the answer; a group that ignores its parents ends the walk.
template <class Flag>
bool Allows(const Node& node, Flag flag) {
  for (const Node* n = &node; n; n = n->GetParent()) {
    bool allowed = true;
    bool ignoreParents = false;
    ForEachGroup(*n, RectTransform::Of(*n), [&](const CanvasGroup& g) {
      allowed = allowed && (g.*flag)();
      ignoreParents = ignoreParents || g.GetIgnoreParentGroups();
    });
    if (!allowed) return false;
    if (ignoreParents) return true;
  }
  return true;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.f : std::clamp(alpha, 0.f, 1.f); }

void CanvasGroup::OnEnable() {
  if (RectTransform* rect = RectTransform::Of(GetNode())) rect->Enlist(rect->canvasGroups_, *this);
}

void CanvasGroup::OnDisable() {
  if (RectTransform* rect = RectTransform::Of(GetNode())) RectTransform::Delist(rect->canvasGroups_, *this);
}

bool CanvasGroup::AllowsRaycasts(const Node& node) { return Allows(node, &CanvasGroup::GetBlocksRaycasts); }
bool CanvasGroup::AllowsInteraction(const Node& node) { return Allows(node, &CanvasGroup::IsInteractable); }
bool CanvasGroup::RaycastsThrough(const Node& node, const RectTransform* rect, bool inherited) {
  return Through(node, rect, inherited, &CanvasGroup::GetBlocksRaycasts);
}

}  // namespace engine::ui
