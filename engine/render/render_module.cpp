/*
 * Does the rendering module's work at two points of a frame: the input phase drops the last
 * frame's recordings and expired debug lines, and the end of the frame notifies render listeners.
 * Cameras go by ascending depth, and each one visits the active renderers on its layers and calls
 * the listeners on their nodes.
 */
#include "engine/render/render_module.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/type_name.h"

namespace engine::detail {

void RenderModule::Step(FramePhase phase) {
  if (phase == FramePhase::Input) {
    StartFrame();
  } else {
    RenderCameras();
  }
}

void RenderModule::StartFrame() {
  batches.clear();
  gizmoLines.clear();
  const Time& time = engine.GetTime();
  std::erase_if(debugLines, [&](const DebugLine& line) {
    // A line survives the frame it was drawn in even with zero duration. Drawn at 2.0 for 0.5, it
    // goes in the first later frame that starts at 2.5 or after.
    return line.frame != time.frameCount && time.time >= line.drawnAt + line.duration;
  });
}

void RenderModule::RenderCameras() {
  renderOrder.clear();
  cameras.ForEach([&](Camera& c) { renderOrder.push_back(&c); });
  // Stable, so cameras of equal depth keep the order in which they were listed.
  std::stable_sort(renderOrder.begin(), renderOrder.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : renderOrder) {
    if (!camera->IsActiveAndEnabled()) continue;
    renderers.ForEach([&](Renderer& renderer) {
      // The camera is tested again for each renderer because a listener may have switched it off
      // during the pass.
      if (!renderer.IsActiveAndEnabled() || !camera->IsActiveAndEnabled()) return;
      Node& node = renderer.GetNode();
      if (!camera->Renders(node.GetLayer())) return;
      node.GetComponents(listeners);
      for (ICameraRenderListener* listener : listeners) {
        auto* component = dynamic_cast<Component*>(listener);
        if (component && !component->IsActiveAndEnabled()) continue;
        // One listener's exception is logged and the remaining listeners still run.
        try {
          listener->OnCameraRender(*camera);
        } catch (const std::exception& e) {
          std::string line = "[";
          line += TypeNameOf(*listener);
          line += "] Exception in OnCameraRender: ";
          line += e.what();
          Log::Error(line, component);
        }
      }
    });
  }
}

}  // namespace engine::detail
