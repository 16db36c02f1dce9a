#pragma once

#include <string>

#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "toolkit/ui/lazy_loader.h"
#include "ui/dialogues/dialogue_views.h"
#include "ui/gui_panel.h"

namespace ui {

// The tutorial hint panel (window ToolTip), built on the first hint and shown until its caller hides it.
class ToolTipMediator : public core::di::Injectable, public IGuiPanel, public toolkit::LazyLoader<engine::Node> {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;

  GuiPanelID GuiPanelId() const override { return GuiPanelID::ToolTip; }
  // Keeps the root only; the view is built on the first hint.
  void Initialize(engine::Transform& uiRoot) override;
  void Show() override {}
  // Hides the hint; before the first hint it does nothing and builds nothing.
  void Hide() override;

  // Shows the localised text, restarting the typewriter.
  void ShowTooltip(const std::string& text);

  DialogueTooltipViewNew* View() const { return _toolTipView.Get(); }

 protected:
  void Load() override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  engine::Ref<engine::Transform> _uiRoot;
  engine::Ref<DialogueTooltipViewNew> _toolTipView;
  bool templateMissingReported_ = false;
};

}  // namespace ui
