/*
 * Turns clicks and submits into one onClick event, raised only while CanReact() holds.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerData&) { Press(); }
void Button::OnSubmit() { Press(); }

void Button::Press() {
  if (!CanReact()) return;
  onClick.Raise();
}

}  // namespace engine::ui
