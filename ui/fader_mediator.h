#pragma once

#include <memory>

#include "app/scenes/prefabs_provider.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "domain/ui/ui_types.h"
#include "engine/event.h"
#include "engine/object.h"
#include "toolkit/ui/tween_alpha_wrapper.h"
#include "ui/fader_view_new.h"
#include "ui/gui_panel.h"

namespace ui {

// The full-screen fader: a loading picture fades in and out around location loads, with a loading bar
// while a scene loads. FadeComplete is raised whenever a fade ends, in either direction. The registry's
// Show and Hide do nothing to it, so hiding every window never uncovers a fade.
class FaderMediator : public core::di::Injectable, public IGuiPanel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;

  FaderMediator() = default;
  FaderMediator(const FaderMediator&) = delete;
  FaderMediator& operator=(const FaderMediator&) = delete;

  GuiPanelID GuiPanelId() const override { return GuiPanelID::Fader; }
  void Show() override {}
  void Hide() override {}
  // Builds the view into the fader root and listens to the root's alpha fades.
  void Initialize(engine::Transform& uiRoot) override;

  // Picks the loading picture (the first location fade of the run shows the common one, later ones the
  // heroine's or the attic's) and fades in.
  void ShowFade(FadeType fadeType);
  void HideFade();
  void UpdateLoadingBar(float progress);
  engine::Event<>& FadeComplete() { return fadeComplete_; }

  FaderViewNew* View() const { return _faderView.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("PrefabsProvider", PrefabsProvider);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void OnFadeComplete() { fadeComplete_.Raise(); }

  engine::Event<> fadeComplete_;
  engine::Ref<toolkit::TweenAlphaWrapper> _canvasWrapper;
  engine::Ref<FaderViewNew> _faderView;
  bool _notFirstShow = false;
  // The wrapper's finished actions cannot be taken back, so the one added here checks that this is alive.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui
