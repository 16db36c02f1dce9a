/*
 * Drives the interface from two engine frame hooks, one that fits canvases and processes input and
 * one that runs layout. Canvases register here, and GetOverlayCanvases filters and sorts them into
 * a reused list. Dirty layout roots collect in a queue, with a flag on each root against
 * duplicates, and RunLayout drains it in rounds by swapping it with a second buffer. Work queued
 * during a round therefore lands in the next one.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

constexpr int kLayoutRounds = 4;

// Counts the ancestors, so a root node has depth 0.
int Depth(const Node& node) {
  int depth = 0;
  for (const Node* n = node.GetParent(); n; n = n->GetParent()) ++depth;
  return depth;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(*this) {
  inputHook_ = engine_.AddFrameHook(FramePhase::Input, "EventSystem", [this] {
    FitOverlayCanvases();
    events_.Process(engine_.GetInput());
  });
  layoutHook_ = engine_.AddFrameHook(FramePhase::Layout, "Layout", [this] { RunLayout(); });
}

UiSystem::~UiSystem() {
  // Both hooks capture `this`, so they must be gone before the object is; the engine has to
  // outlive it.
  engine_.RemoveFrameHook(inputHook_);
  engine_.RemoveFrameHook(layoutHook_);
}

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

// Needs `roots_` filled beforehand, as GetOverlayCanvases does. Indices are gathered from the node
// upwards and then reversed: child 3 of child 0 of root 2 gives {2, 0, 3}. A root that is not
// listed gets an index past the last one.
void UiSystem::ComputeOrderPath(const Node& node, std::vector<int>& path) {
  path.clear();
  const Node* n = &node;
  for (; n->GetParent(); n = n->GetParent()) path.push_back(n->GetTransform().GetSiblingIndex());
  const auto root = std::find(roots_.begin(), roots_.end(), n);
  path.push_back(static_cast<int>(root - roots_.begin()));
  std::reverse(path.begin(), path.end());
}

const std::vector<Canvas*>& UiSystem::GetOverlayCanvases() {
  engine_.GetWorld().GetRootNodes(roots_, true);
  // Only the first `count` entries of `order_` belong to this call; later ones are leftovers, so
  // the sort and the copy stop there.
  std::size_t count = 0;
  for (Canvas* canvas : canvases_) {
    if (!canvas->IsAlive() || !canvas->IsActiveAndEnabled()) continue;
    if (canvas->GetRenderMode() != Canvas::RenderMode::Overlay || !canvas->IsRootCanvas()) continue;
    // Reused entries keep their path buffers.
    if (order_.size() <= count) order_.emplace_back();
    order_[count].canvas = canvas;
    ComputeOrderPath(canvas->GetNode(), order_[count].path);
    ++count;
  }
  auto below = [](const CanvasOrder& a, const CanvasOrder& b) {
    if (a.canvas->GetSortOrder() != b.canvas->GetSortOrder()) return a.canvas->GetSortOrder() < b.canvas->GetSortOrder();
    // Paths compare lexicographically, so an ancestor's {2} comes before its descendant's {2, 0,
    // 3}.
    return a.path < b.path;
  };
  // Insertion sort: a handful of canvases, and no buffer to allocate on every hit test.
  for (std::size_t i = 1; i < count; ++i)
    for (std::size_t j = i; j > 0 && below(order_[j], order_[j - 1]); --j) std::swap(order_[j], order_[j - 1]);
  overlay_.clear();
  for (std::size_t i = 0; i < count; ++i) overlay_.push_back(order_[i].canvas);
  return overlay_;
}

void UiSystem::FitToScreen(Canvas& canvas) {
  if (!canvas.IsActiveAndEnabled() || canvas.GetRenderMode() != Canvas::RenderMode::Overlay || !canvas.IsRootCanvas())
    return;
  RectTransform* rect = canvas.GetRectTransform();
  if (!rect) return;
  const Screen& screen = engine_.GetScreen();
  const glm::vec2 size(static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight()));
  rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  // A 1920 by 1080 screen puts the centre at (960, 540, 0). The setters below run only when the
  // value differs.
  const glm::vec3 centre(size * 0.5f, 0.f);
  if (rect->GetLocalScale() != glm::vec3(1.f)) rect->SetLocalScale(glm::vec3(1.f));
  if (rect->GetRotation() != glm::quat(1.f, 0.f, 0.f, 0.f)) rect->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  if (rect->GetPosition() != centre) rect->SetPosition(centre);
}

void UiSystem::FitOverlayCanvases() {
  // Indexing rereads the size at each turn, so the loop tolerates a canvas being added on the way.
  for (std::size_t i = 0; i < canvases_.size(); ++i) FitToScreen(*canvases_[i]);
}

void UiSystem::QueueLayoutRoot(RectTransform& root) {
  if (root.layoutQueued_) return;
  root.layoutQueued_ = true;
  // The depth is fixed at queueing; moving the node before the pass does not reorder it.
  layoutQueue_.push_back({Ref<RectTransform>::FromThis(&root), Depth(root.GetNode())});
}

void UiSystem::RunLayout() {
  // This comes before the nesting check, so a nested call still fits the canvases.
  FitOverlayCanvases();
  // A layout callback that forces an update does not start a pass inside the running one.
  if (inLayout_) return;
  inLayout_ = true;
  for (int round = 0; round < kLayoutRounds && !layoutQueue_.empty(); ++round) {
    // The swap leaves an empty queue to collect new roots, so rebuilds can add to it without
    // disturbing the iteration over this batch.
    rebuilding_.swap(layoutQueue_);
    // Stable, so roots of equal depth keep the order in which they were queued.
    std::stable_sort(rebuilding_.begin(), rebuilding_.end(),
                     [](const QueuedRoot& a, const QueuedRoot& b) { return a.depth < b.depth; });
    // Flags stay set during the round, so that a root marked by its own rebuild is not queued again.
    for (const QueuedRoot& queued : rebuilding_)
      if (RectTransform* rect = queued.rect.Get(); rect && rect->GetNode().ActiveInHierarchy()) Layout::Rebuild(*rect);
    // Inactive roots were skipped above but lose their flag too, so they have to be queued again
    // to be laid out.
    for (const QueuedRoot& queued : rebuilding_)
      if (RectTransform* rect = queued.rect.Get()) rect->layoutQueued_ = false;
    rebuilding_.clear();
  }
  inLayout_ = false;
}

}  // namespace engine::ui
