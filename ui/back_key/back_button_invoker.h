#pragma once

#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "ui/back_key/exit_button.h"

namespace ui {

// Makes the back key press the button on its own node while its window is the top one: it registers with the
// ExitButton while enabled, so opening a window pushes it and closing it pops it.
class BackButtonInvoker : public core::di::SceneObject {
 public:
  engine::Ref<ui::ExitButton> ExitButton;

  // Submits to its own node, as a press of the button there.
  void InvokeButton();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("ExitButton", ExitButton);
    core::di::SceneObject::DeclareDependencies(d);
  }
};

}  // namespace ui
