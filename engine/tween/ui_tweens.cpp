/*
 * Builds widget tweens out of a getter and a setter for one property. WidgetTween wraps both so
 * that they look the widget up on each call, hands them to TweenManager::To, and makes the
 * widget's node the target.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {

template <class W, class V, class Get, class Set>
Tween WidgetTween(TweenManager& tweens, W& widget, V end, float duration, Get get, Set set) {
  // The target is the node, which can outlive the widget, so the closures hold a Ref and test it
  // instead of keeping a bare pointer.
  Ref<W> ref = Ref<W>::FromThis(&widget);
  // Spelling out std::function<V()> selects the To overload for this value type.
  Tween tween = tweens.To(
      std::function<V()>([ref, get]() -> V {
        W* w = ref.Get();
        // With the widget gone, the start is a plain V{}, which does no harm to the result because
        // the setter then writes nothing.
        return w ? get(*w) : V{};
      }),
      [ref, set](const V& value) {
        if (W* w = ref.Get()) set(*w, value);
      },
      end, duration);
  tween.SetTarget(widget.GetNode());
  return tween;
}

}  // namespace

Tween FadeCanvasGroup(TweenManager& tweens, ui::CanvasGroup& group, float alpha, float duration) {
  return WidgetTween(
      tweens, group, alpha, duration, [](ui::CanvasGroup& g) { return g.GetAlpha(); },
      [](ui::CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Tween FadeGraphic(TweenManager& tweens, ui::Graphic& graphic, float alpha, float duration) {
  return WidgetTween(
      tweens, graphic, alpha, duration, [](ui::Graphic& g) { return g.GetColor().a; },
      [](ui::Graphic& g, float a) {
        // The colour is read again on each write, so only alpha is replaced.
        glm::vec4 color = g.GetColor();
        color.a = a;
        g.SetColor(color);
      });
}

Tween ScrollNormalizedPosition(TweenManager& tweens, ui::ScrollRect& scroll, glm::vec2 position, float duration) {
  return WidgetTween(
      tweens, scroll, position, duration, [](ui::ScrollRect& s) { return s.GetNormalizedPosition(); },
      [](ui::ScrollRect& s, const glm::vec2& p) { s.SetNormalizedPosition(p); });
}

Tween ScrollVerticalNormalizedPosition(TweenManager& tweens, ui::ScrollRect& scroll, float position, float duration) {
  return WidgetTween(
      tweens, scroll, position, duration, [](ui::ScrollRect& s) { return s.GetVerticalNormalized(); },
      [](ui::ScrollRect& s, float p) { s.SetVerticalNormalized(p); });
}

}  // namespace engine
