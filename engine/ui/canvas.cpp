/*
 * Finds canvases by walking up the node tree and gathers the graphics below them by walking down.
 * Enabling a canvas registers it with the engine's UiSystem and disabling removes it. Disabled
 * canvases are ignored in the upward searches, so a canvas below a disabled one can be the root.
 */
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Canvas::DeclareFields(FieldSink& f) {
  f("sortOrder", sortOrder_);
  Behaviour::DeclareFields(f);
}

namespace {

Canvas* EnabledCanvasOn(const Node& node) {
  for (int i = 0; i < node.GetComponentCount(); ++i)
    if (auto* c = dynamic_cast<Canvas*>(node.GetComponentAt(i)); c && c->IsAlive() && c->IsActiveAndEnabled())
      return c;
  return nullptr;
}

void Collect(const Node& node, std::vector<Graphic*>& out) {
  // An inactive node cuts off its whole branch, children included.
  if (!node.IsAlive() || !node.ActiveInHierarchy()) return;
  // A node's own graphics go in before its children's, which puts a parent beneath them in the
  // bottom-first order.
  if (const RectTransform* rect = RectTransform::Of(node))
    for (Graphic* g : rect->GetEnabledGraphics())
      if (g->IsAlive()) out.push_back(g);
  for (int i = 0; i < node.GetChildCount(); ++i) Collect(*node.GetChild(i), out);
}

}  // namespace

Canvas* FindCanvas(const Node& node) {
  for (const Node* n = &node; n; n = n->GetParent())
    if (Canvas* c = EnabledCanvasOn(*n)) return c;
  return nullptr;
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  renderMode_ = mode;
  // A disabled canvas needs no fitting yet, since OnEnable does it with the mode stored here.
  if (IsActiveAndEnabled()) UiSystem::Of(GetEngine()).FitToScreen(*this);
}

bool Canvas::IsRootCanvas() const {
  for (const Node* n = GetNode().GetParent(); n; n = n->GetParent())
    if (EnabledCanvasOn(*n)) return false;
  return true;
}

Canvas* Canvas::GetRootCanvas() const {
  // Each enabled canvas found higher up replaces the last, so the topmost one wins; with none
  // above, the canvas is its own root.
  Canvas* root = const_cast<Canvas*>(this);
  for (const Node* n = GetNode().GetParent(); n; n = n->GetParent())
    if (Canvas* c = EnabledCanvasOn(*n)) root = c;
  return root;
}

RectTransform* Canvas::GetRectTransform() const { return RectTransform::Of(GetNode()); }

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
  // Old contents are dropped, so a caller can reuse one vector.
  out.clear();
  Collect(GetNode(), out);
}

void Canvas::ForceUpdate() { UiSystem::Of(Engine::Current()).RunLayout(); }

void Canvas::OnCreate() {
  if (!GetRectTransform()) Log::Error("[Canvas] '" + GetName() + "' needs a rectangle transform", this);
}

void Canvas::OnEnable() {
  UiSystem& ui = UiSystem::Of(GetEngine());
  ui.AddCanvas(*this);
  ui.FitToScreen(*this);
}

void Canvas::OnDisable() { UiSystem::Of(GetEngine()).RemoveCanvas(*this); }

}  // namespace engine::ui
