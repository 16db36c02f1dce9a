#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine::ui;

// A full-screen window with a scrolling grid of `cells` buttons, each an image with a label: 1 + 2 * cells
// graphics, the window's background and dimmer included.
struct Window {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::Node* content = nullptr;
  GridLayout* grid = nullptr;

  explicit Window(int cells) {
    engine.GetScreen().SetSize(1280, 720);
    engine::Node* canvas = RectTransform::CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    engine::Node* window = RectTransform::CreateNode("Window", canvas);
    RectTransform::Of(*window)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    RectTransform::Of(*window)->SetSizeDelta({0.f, 0.f});
    window->AddComponent<Image>();
    auto* scroll = window->AddComponent<ScrollRect>();
    content = RectTransform::CreateNode("Content", window);
    RectTransform& rt = *RectTransform::Of(*content);
    rt.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rt.SetPivot({0.5f, 1.f});
    scroll->SetContent(&rt);
    grid = content->AddComponent<GridLayout>();
    grid->SetConstraint(GridLayout::Constraint::FixedColumns);
    grid->SetConstraintCount(5);
    grid->SetCellSize({240.f, 60.f});
    grid->SetSpacing({8.f, 8.f});
    for (int i = 0; i < cells; ++i) {
      engine::Node* cell = RectTransform::CreateNode("Cell" + std::to_string(i), content);
      cell->AddComponent<Image>();
      cell->AddComponent<Button>();
      engine::Node* label = RectTransform::CreateNode("Label", cell);
      RectTransform::Of(*label)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
      RectTransform::Of(*label)->SetSizeDelta({-10.f, -10.f});
      label->AddComponent<Text>()->SetRaycastTarget(false);
    }
    engine.Step(1.f / 30);
    rt.SetSizeDelta({0.f, engine::ui::Layout::GetPreferredSize(rt, 1)});
    engine.Step(1.f / 30);
  }
};

// The whole grid laid out again (a setting changed): 500 cells sized and placed, their labels following.
void BM_LayoutOfAWindow(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  float spacing = 8.f;
  for (auto _ : state) {
    spacing = spacing == 8.f ? 9.f : 8.f;
    w.grid->SetSpacing({spacing, spacing});
    Canvas::ForceUpdate();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutOfAWindow)->Arg(500)->Unit(benchmark::kMicrosecond);

// The graphics under one screen point of that window, topmost first.
void BM_HitTestOfAWindow(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  EventSystem& events = UiSystem::Of(w.engine).GetEventSystem();
  std::vector<RaycastHit> hits;
  for (auto _ : state) {
    events.Raycast({640.f, 500.f}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTestOfAWindow)->Arg(500)->Unit(benchmark::kMicrosecond);

// A frame of the same window with a finger dragging over it (one hit test, drag events to the scroll view).
void BM_FrameWithADragOverAWindow(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  engine::Input& input = w.engine.GetInput();
  input.QueueTouch(0, engine::TouchPhase::Began, {640.f, 300.f});
  w.engine.Step(1.f / 30);
  float y = 300.f;
  for (auto _ : state) {
    y = y > 600.f ? 300.f : y + 1.f;
    input.QueueTouch(0, engine::TouchPhase::Moved, {640.f, y});
    w.engine.Step(1.f / 30);
  }
}
BENCHMARK(BM_FrameWithADragOverAWindow)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
