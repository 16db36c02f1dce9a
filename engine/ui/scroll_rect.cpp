/*
 * Scrolls by writing the content's anchored position; no separate scroll offset is stored. Reading
 * a position, setting one and clamping a drag all start from ComputeBounds, which brings the
 * content's world corners into the viewport's space so that both rectangles can be compared. A
 * drag runs begin, move, end: the begin records where the pointer and the content were, and each
 * move works from those two points, not from the previous move.
 */
#include "engine/ui/scroll_rect.h"

#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/ui/pointer_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// Differences below this are rounding, not scrolling.
constexpr float kEpsilon = 0.001f;

}  // namespace

void ScrollRect::DeclareFields(FieldSink& f) {
  f("content", content_);
  f("viewport", viewport_);
  f("horizontal", horizontal_);
  f("vertical", vertical_);
  Behaviour::DeclareFields(f);
}

void ScrollRect::SetContent(RectTransform* content) {
  content_ = content ? Ref<RectTransform>::FromThis(content) : Ref<RectTransform>();
}

// A null clears the reference, after which GetViewport falls back to the node's own rectangle.
void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport ? Ref<RectTransform>::FromThis(viewport) : Ref<RectTransform>();
}

RectTransform* ScrollRect::GetViewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return RectTransform::Of(GetNode());
}

// False when the viewport or the content is absent; both outputs are then left untouched.
bool ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
  const RectTransform* viewport = GetViewport();
  const RectTransform* c = content_.Get();
  if (!viewport || !c) return false;
  view = {viewport->GetRect().Min(), viewport->GetRect().Max()};
  std::array<glm::vec3, 4> corners;
  c->GetWorldCorners(corners);
  // The inverted infinities let the first corner set both limits. All four corners are needed
  // because a rotated content yields the box around it.
  glm::vec2 min(INFINITY), max(-INFINITY);
  for (const auto& corner : corners) {
    const glm::vec3 p = viewport->InverseTransformPoint(corner);
    min = glm::min(min, glm::vec2(p));
    max = glm::max(max, glm::vec2(p));
  }
  // A content smaller than the viewport counts as large as it, grown away from its pivot.
  glm::vec2 size = max - min;
  glm::vec2 centre = (min + max) * 0.5f;
  // With a view of 0..100 and a content of 0..40 the excess is 60. A pivot of 0 moves the centre
  // from 20 to 50 and gives 0..100; a pivot of 1 moves it to -10 and gives -60..40.
  const glm::vec2 excess = view.Size() - size;
  const glm::vec2 pivot = c->GetPivot();
  for (int i = 0; i < 2; ++i)
    if (excess[i] > 0.f) {
      centre[i] -= excess[i] * (pivot[i] - 0.5f);
      size[i] = view.Size()[i];
    }
  content = {centre - size * 0.5f, centre + size * 0.5f};
  return true;
}

float ScrollRect::GetNormalized(int axis) {
  Bounds view, content;
  if (!ComputeBounds(view, content)) return 0.f;
  const float contentSize = content.Size()[axis];
  const float viewSize = view.Size()[axis];
  // Nothing is hidden here, so the division below would have a divisor of about zero.
  if (contentSize <= viewSize || std::abs(contentSize - viewSize) < kEpsilon)
    return view.min[axis] > content.min[axis] ? 1.f : 0.f;
  // For a view of 0..100 and a content of -50..250, 50 of the 200 hidden units lie before the
  // view, which reads 0.25.
  return (view.min[axis] - content.min[axis]) / (contentSize - viewSize);
}

float ScrollRect::GetHorizontalNormalized() { return GetNormalized(0); }
float ScrollRect::GetVerticalNormalized() { return GetNormalized(1); }

void ScrollRect::SetNormalized(float value, int axis) {
  UiSystem& ui = UiSystem::Of(GetEngine());
  // Positions are meaningful only over a laid-out content.
  if (ui.HasPendingLayout()) ui.RunLayout();
  RectTransform* c = content_.Get();
  Bounds view, content;
  if (!c || !ComputeBounds(view, content)) return;
  const float hidden = content.Size()[axis] - view.Size()[axis];
  // The inverse of GetNormalized: 0.25 with 200 hidden units and a view starting at 0 puts the
  // content's start at -50. With nothing hidden, any finite value lines the two starts up.
  const float contentMin = view.min[axis] - value * hidden;
  glm::vec2 position = c->GetAnchoredPosition();
  const float next = position[axis] + contentMin - content.min[axis];
  // A negligible move is dropped, which spares the subtree a refresh.
  if (std::abs(position[axis] - next) <= 0.01f) return;
  position[axis] = next;
  c->SetAnchoredPosition(position);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalized(value.x, 0);
  SetNormalized(value.y, 1);
}

bool ScrollRect::ScreenToView(glm::vec2 screenPosition, glm::vec2& local) const {
  const RectTransform* viewport = GetViewport();
  return viewport && ScreenToLocal(*viewport, screenPosition, local);
}

// If the press cannot be placed in the viewport, or there is no content, dragging_ stays false and
// OnDrag ignores the moves until another begin succeeds.
void ScrollRect::OnBeginDrag(const PointerData& pointer) {
  RectTransform* c = content_.Get();
  // From the press, so that the content keeps under the finger also over the drag threshold.
  dragging_ = IsActiveAndEnabled() && c && ScreenToView(pointer.pressPosition, pointerStart_);
  if (dragging_) contentStart_ = c->GetAnchoredPosition();
}

void ScrollRect::OnDrag(const PointerData& pointer) {
  RectTransform* c = content_.Get();
  glm::vec2 local;
  if (!dragging_ || !c || !IsActiveAndEnabled() || !ScreenToView(pointer.position, local)) return;
  // Measured from the start of the drag, so a clamped move leaves no error behind: a pointer that
  // went past the end must come back the same distance before the content follows again.
  glm::vec2 target = contentStart_ + (local - pointerStart_);
  const glm::vec2 current = c->GetAnchoredPosition();
  // A locked axis keeps the current position, not the one at the start, so a change made by other
  // code during the drag survives.
  if (!horizontal_) target.x = current.x;
  if (!vertical_) target.y = current.y;
  // Keep the content over the viewport: the move shifts the bounds, the offset pulls them back.
  Bounds view, content;
  if (ComputeBounds(view, content)) {
    const glm::vec2 move = target - current;
    const glm::vec2 min = content.min + move;
    const glm::vec2 max = content.max + move;
    for (int i = 0; i < 2; ++i) {
      if (!(i == 0 ? horizontal_ : vertical_)) continue;
      // Over a view of 0..100, a content moved to 20..320 has a minOffset of -20 and is pulled
      // back to 0..300; one moved to -250..50 has a maxOffset of 50 and ends at -200..100. The
      // bounds are at least as large as the view, so at most one side can show a gap.
      const float minOffset = view.min[i] - min[i];
      const float maxOffset = view.max[i] - max[i];
      if (minOffset < -kEpsilon) {
        target[i] += minOffset;
      } else if (maxOffset > kEpsilon) {
        target[i] += maxOffset;
      }
    }
  }
  c->SetAnchoredPosition(target);
}

void ScrollRect::OnEndDrag(const PointerData&) { dragging_ = false; }

}  // namespace engine::ui
