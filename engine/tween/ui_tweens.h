#pragma once

#include <glm/vec2.hpp>

#include "engine/tween/tween.h"

namespace engine {

class TweenManager;

namespace ui {
class CanvasGroup;
class Graphic;
class ScrollRect;
}  // namespace ui

// Shortcuts over TweenManager::To for the interface's widgets. Each targets the widget's node, so it dies
// with it (and KillTweensOf(node) finds it); a widget destroyed on its own stops being written.

// The group's alpha to `alpha`.
Tween FadeCanvasGroup(TweenManager& tweens, ui::CanvasGroup& group, float alpha, float duration);
// The alpha of the graphic's colour to `alpha`; red, green and blue stay as they are, so other tweens may
// animate them meanwhile.
Tween FadeGraphic(TweenManager& tweens, ui::Graphic& graphic, float alpha, float duration);
// The scroll view's normalised position (both axes) to `position`.
Tween ScrollNormalizedPosition(TweenManager& tweens, ui::ScrollRect& scroll, glm::vec2 position, float duration);
// Only the vertical normalised position; the horizontal one stays free.
Tween ScrollVerticalNormalizedPosition(TweenManager& tweens, ui::ScrollRect& scroll, float position, float duration);

}  // namespace engine
