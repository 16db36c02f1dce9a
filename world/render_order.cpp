/*
 * Applies two one-time renderer settings, a material's draw order and a switched-off mesh; a node
 * without a renderer is left alone.
 */
#include "world/render_order.h"

#include "engine/field_binder.h"
#include "engine/node.h"

namespace world {

void RenderOrder::DeclareFields(engine::FieldSink& f) {
  f("RenderQueue", RenderQueue);
  f("IndexShift", IndexShift);
  engine::Behaviour::DeclareFields(f);
}

void RenderOrder::UpdateRenderQueue() {
  engine::Renderer* renderer = GetNode().GetComponent<engine::Renderer>();
  if (!renderer) return;
  // The shift moves one object within a shared base: 2000 with a shift of 5 gives queue 2005.
  if (const auto material = renderer->GetMaterial()) material->SetRenderQueue(RenderQueue + IndexShift);
}

void SimplifiedMesh::OnCreate() {
  engine::Renderer* renderer = GetNode().GetComponent<engine::Renderer>();
  if (!renderer) return;
  _renderer = engine::Ref<engine::Renderer>::FromThis(renderer);
  renderer->SetEnabled(false);
}

}  // namespace world
