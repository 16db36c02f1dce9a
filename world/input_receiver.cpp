/*
 * Stretches its panel over the parent and forwards pointer and focus events to its own events,
 * counting running drags to filter out clicks.
 */
#include "world/input_receiver.h"

#include "engine/ui/rect_transform.h"

namespace world {

void InputReceiver::OnCreate() {
  if (auto* rect = engine::ui::RectTransform::Of(GetNode())) {
    // Anchors at opposite corners with no size difference make the rectangle follow its parent's
    // size.
    rect->SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
    rect->SetAnchoredPosition(glm::vec2(0.f));
    rect->SetSizeDelta(glm::vec2(0.f));
  }
}

void InputReceiver::OnPointerClick(const engine::ui::PointerData& pointer) {
  // A count, not a flag: when one of two dragging fingers lifts, it falls from 2 to 1 and clicks
  // are still dropped.
  if (_drags > 0) return;
  Click.Raise(pointer.position);
}

void InputReceiver::OnBeginDrag(const engine::ui::PointerData& pointer) {
  ++_drags;
  BeginDrag.Raise(pointer.position);
}

void InputReceiver::OnDrag(const engine::ui::PointerData& pointer) { Drag.Raise(pointer); }

void InputReceiver::OnEndDrag(const engine::ui::PointerData& pointer) {
  --_drags;
  EndDrag.Raise(pointer.position);
}

void InputReceiver::OnApplicationFocus(bool hasFocus) { OnFocus.Raise(hasFocus); }

}  // namespace world
