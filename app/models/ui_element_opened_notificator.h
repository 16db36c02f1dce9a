#pragma once

#include <memory>

#include "app/models/ui_helper.h"
#include "core/di/scene_object.h"
#include "domain/scenarios/ui_window.h"
#include "engine/field_binder.h"

namespace app {

// The one interface adapter that reports to game logic: an element calls it when it opens, and scenario
// reminders waiting for that window hear of it through `UIHelper`.
class UIElementOpenedNotificator : public core::di::SceneObject {
 public:
  std::shared_ptr<UIHelper> UiHelper;
  scenarios::UIWindow _uiWindow = scenarios::UIWindow::Map;

  // Bound to an element's event in the editor data; nothing happens before the helper was injected.
  void OnUIWindowWasOpened() {
    if (UiHelper) UiHelper->WindowOpened(_uiWindow);
  }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("UiHelper", UiHelper);
    SceneObject::DeclareDependencies(d);
  }
  void DeclareFields(engine::FieldSink& f) override {
    f("_uiWindow", _uiWindow);
    SceneObject::DeclareFields(f);
  }
};

}  // namespace app
