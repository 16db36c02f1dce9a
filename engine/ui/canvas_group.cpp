#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine::ui {
namespace {

// The groups of one node: whether all of them allow `flag`, and whether one of them cuts the parents off.
template <class Flag>
bool Through(const Node& node, bool inherited, Flag flag) {
  bool allowed = true;
  bool ignoreParents = false;
  for (int i = 0; i < node.GetComponentCount(); ++i) {
    auto* g = dynamic_cast<const CanvasGroup*>(node.GetComponentAt(i));
    if (!g || !g->IsAlive() || !g->IsActiveAndEnabled()) continue;
    allowed = allowed && (g->*flag)();
    ignoreParents = ignoreParents || g->GetIgnoreParentGroups();
  }
  return allowed && (ignoreParents || inherited);
}

// Bottom up: a group that forbids ends the answer; a group that ignores its parents ends the walk.
template <class Flag>
bool Allows(const Node& node, Flag flag) {
  for (const Node* n = &node; n; n = n->GetParent()) {
    bool ignoreParents = false;
    for (int i = 0; i < n->GetComponentCount(); ++i) {
      auto* g = dynamic_cast<const CanvasGroup*>(n->GetComponentAt(i));
      if (!g || !g->IsAlive() || !g->IsActiveAndEnabled()) continue;
      if (!(g->*flag)()) return false;
      ignoreParents = ignoreParents || g->GetIgnoreParentGroups();
    }
    if (ignoreParents) return true;
  }
  return true;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.f : std::clamp(alpha, 0.f, 1.f); }

bool CanvasGroup::AllowsRaycasts(const Node& node) { return Allows(node, &CanvasGroup::GetBlocksRaycasts); }
bool CanvasGroup::AllowsInteraction(const Node& node) { return Allows(node, &CanvasGroup::IsInteractable); }
bool CanvasGroup::RaycastsThrough(const Node& node, bool inherited) {
  return Through(node, inherited, &CanvasGroup::GetBlocksRaycasts);
}

}  // namespace engine::ui
