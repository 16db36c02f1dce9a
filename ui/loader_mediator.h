#pragma once

#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "engine/node.h"
#include "engine/object.h"
#include "ui/gui_panel.h"

namespace ui {

// The busy overlay around purchases and server requests: built inactive at start-up, shown and hidden by id.
class LoaderMediator : public core::di::Injectable, public IGuiPanel {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;

  GuiPanelID GuiPanelId() const override { return GuiPanelID::Loader; }
  void Show() override;
  void Hide() override;
  void Initialize(engine::Transform& uiRoot) override;

  engine::Node* View() const { return _view.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  engine::Ref<engine::Node> _view;
};

}  // namespace ui
