/*
 * Finds the button on its own node at creation and forwards its clicks to OnClicked until
 * destruction; with no button there it logs an error and forwards nothing.
 */
#include "ui/back_key/new_action_ui_button.h"

#include "engine/log.h"

namespace ui {

void NewActionUIButton::OnCreate() {
  button_ = engine::Ref<engine::ui::Button>::FromThis(GetComponent<engine::ui::Button>());
  if (auto* button = button_.Get()) {
    button->onClick.Subscribe(engine::MakeDelegate(this, &NewActionUIButton::OnClick));
  } else {
    engine::Log::Error("[NewActionUIButton] No button on '" + GetNode().GetPath() + "'");
  }
}

void NewActionUIButton::OnDestroy() {
  if (auto* button = button_.Get()) button->onClick.Unsubscribe(engine::MakeDelegate(this, &NewActionUIButton::OnClick));
}

}  // namespace ui
