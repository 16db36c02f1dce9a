#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// The interface toolkit's per-engine state (an engine module, made on first use): the enabled canvases, the
// queue of dirty layout roots and the event system. It hooks the engine's frame: in the input phase it fits
// overlay canvases to the screen and runs the event system; in the layout phase (after the late update,
// before end-of-frame work) it fits them again and rebuilds dirty layouts. Main thread only.
class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Of(Engine& engine) { return engine.GetModule<UiSystem>(); }
  static UiSystem& Current() { return Of(Engine::Current()); }

  Engine& GetEngine() const { return engine_; }
  EventSystem& GetEventSystem() { return events_; }

  // Canvases come and go with their enable state.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // The enabled root overlay canvases, bottom first (sort order, then hierarchy order). Valid until the next call.
  const std::vector<Canvas*>& GetOverlayCanvases();

  // An enabled root overlay canvas gets the screen's rectangle: anchors and pivot at the origin and centre,
  // size = screen size, world position = the screen centre, no rotation, unit scale.
  void FitToScreen(Canvas& canvas);
  void FitOverlayCanvases();

  void QueueLayoutRoot(RectTransform& root);
  bool HasPendingLayout() const { return !layoutQueue_.empty(); }
  // The layout pass: fits overlay canvases, then rebuilds the dirty roots, shallowest first. Roots marked
  // while it runs are rebuilt in the same pass, for a few rounds at most; a layout that never settles goes on
  // next frame.
  void RunLayout();

 private:
  struct CanvasOrder {
    Canvas* canvas;
    std::vector<int> path;
  };
  struct QueuedRoot {
    Ref<RectTransform> rect;
    int depth;
  };

  void ComputeOrderPath(const Node& node, std::vector<int>& path);

  Engine& engine_;
  EventSystem events_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> overlay_;
  std::vector<CanvasOrder> order_;
  std::vector<Node*> roots_;
  std::vector<QueuedRoot> layoutQueue_;
  std::vector<QueuedRoot> rebuilding_;
  bool inLayout_ = false;
  Engine::HookId inputHook_ = 0;
  Engine::HookId layoutHook_ = 0;
};

}  // namespace engine::ui
