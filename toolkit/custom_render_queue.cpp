/*
 * Applies a configured render queue to the renderer's material a single time, in OnCreate, so
 * changing _renderQueue afterwards does not reach the material.
 */
#include "toolkit/custom_render_queue.h"

#include "engine/log.h"
#include "engine/node.h"

namespace toolkit {

void CustomRenderQueue::DeclareFields(engine::FieldSink& f) {
  f("_renderQueue", _renderQueue);
  engine::Behaviour::DeclareFields(f);
}

void CustomRenderQueue::OnCreate() {
  _renderer = engine::Ref<engine::Renderer>::FromThis(GetNode().GetComponent<engine::Renderer>());
  engine::Renderer* renderer = _renderer.Get();
  if (!renderer) {
    engine::Log::Error("[CustomRenderQueue] '" + GetNode().GetName() + "' needs a renderer", this);
    return;
  }
  // A renderer without a material is passed over without a log line, unlike a missing renderer.
  if (auto material = renderer->GetMaterial()) material->SetRenderQueue(_renderQueue);
}

}  // namespace toolkit
