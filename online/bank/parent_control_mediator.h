#pragma once

#include <functional>

#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "online/bank/parent_screen_window.h"
#include "online/i_parent_control_mediator.h"
#include "ui/gui_panel.h"

namespace online {

// Runs one parental-gate request at a time: a fresh window from its template for each request, the caller
// answered once, the window destroyed after the answer. The window goes under the root above every layer.
class ParentControlMediator : public core::di::Injectable, public ui::IGuiPanel, public IParentControlMediator {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::ParentalControl; }
  void Show() override {}
  void Hide() override {}
  void Initialize(engine::Transform& uiRoot) override { _uiRoot = engine::Ref<engine::Transform>::FromThis(&uiRoot); }

  void CheckAge(std::function<void(bool)> callback) override;

  // The running request's window; absent once it was destroyed.
  ParentScreenWindow* View() const { return _instancedView.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void OnAgeConfirmed(bool isConfirmed);

  engine::Ref<ParentScreenWindow> _instancedView;
  std::function<void(bool)> OnConfirmAge;
  engine::Ref<engine::Transform> _uiRoot;
};

}  // namespace online
