#pragma once

#include <glm/vec2.hpp>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RectTransform;

// A content rectangle scrolled inside a viewport (the scroll view's own rectangle when none is set).
//
// Normalised positions are per axis: 0 shows the content's start (left, bottom), 1 its end (right, top); a
// content no larger than the viewport reads 0 or 1 by which side sticks out. Setting one moves the content
// along that axis (after a pending layout pass runs), without clamping. Dragging moves the content with the
// pointer (from where it was pressed) on the enabled axes, kept so that it covers the viewport; there is no
// inertia and no elasticity.
class ScrollRect : public Behaviour, public IBeginDrag, public IDrag, public IEndDrag {
 public:
  RectTransform* GetContent() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  // The viewport set, else the scroll view's own rectangle.
  RectTransform* GetViewport() const;
  void SetViewport(RectTransform* viewport);
  bool GetHorizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool GetVertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }

  float GetHorizontalNormalized();
  void SetHorizontalNormalized(float value) { SetNormalized(value, 0); }
  float GetVerticalNormalized();
  void SetVerticalNormalized(float value) { SetNormalized(value, 1); }
  glm::vec2 GetNormalizedPosition() { return {GetHorizontalNormalized(), GetVerticalNormalized()}; }
  void SetNormalizedPosition(glm::vec2 value);

  void OnBeginDrag(const PointerData& pointer) override;
  void OnDrag(const PointerData& pointer) override;
  void OnEndDrag(const PointerData& pointer) override;

 protected:
  // A template names its content, viewport and axes.
  void DeclareFields(FieldSink& f) override;

 private:
  struct Bounds {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    glm::vec2 Size() const { return max - min; }
  };

  // The viewport's rectangle and the content's bounds in the viewport's space, the content grown to at least
  // the viewport's size on its pivot's side.
  bool ComputeBounds(Bounds& view, Bounds& content) const;
  float GetNormalized(int axis);
  void SetNormalized(float value, int axis);
  bool ScreenToView(glm::vec2 screenPosition, glm::vec2& local) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool dragging_ = false;
  glm::vec2 pointerStart_{0.f};
  glm::vec2 contentStart_{0.f};
};

}  // namespace engine::ui
