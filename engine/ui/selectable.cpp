/*
 * Asks the canvas groups afresh on each query, once the widget's own switch is on, instead of
 * storing the answer.
 */
#include "engine/ui/selectable.h"

#include "engine/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetNode()); }

RectTransform* Selectable::GetRectTransform() const { return RectTransform::Of(GetNode()); }

}  // namespace engine::ui
