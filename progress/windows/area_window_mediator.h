#pragma once

#include <memory>
#include <string>

#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/gui_panel.h"
#include "ui/i_hud_mediator.h"
#include "ui/window_view.h"

namespace progress {

// The panel of a window over one unlock or upgrade: builds its view once from its template into its layer
// slot, hidden, and hides again on the view's CloseButtonClick. Showing lends the window the HUD's currency
// panel; only an open window gives it back, since the panel's stack pops once per call whoever pushed.
template <class View>
class AreaWindowMediator : public core::di::Injectable, public ui::IGuiPanel {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<ui::IHudMediator> HUDMediator;

  AreaWindowMediator(const AreaWindowMediator&) = delete;
  AreaWindowMediator& operator=(const AreaWindowMediator&) = delete;
  ~AreaWindowMediator() override {
    if (View* view = _view.Get())
      view->CloseButtonClick.Unsubscribe(engine::MakeDelegate(this, &AreaWindowMediator::Hide));
  }

  ui::GuiPanelID GuiPanelId() const override { return _id; }

  void Initialize(engine::Transform& uiRoot) override {
    app::PrefabsProvider* provider = PrefabsProvider.Get();
    auto built =
        ui::BuildWindowView<View>(provider ? &(provider->*_link) : nullptr, &uiRoot, _id, _owner, _templateName);
    _view = built.view;
    if (View* view = _view.Get())
      view->CloseButtonClick.Subscribe(engine::MakeDelegate(this, &AreaWindowMediator::Hide));
    if (built.node) built.node->SetActive(false);
  }

  // Opens the window on what the registry's IntTemp names; an open window shows that anew.
  void Show() override {
    View* view = _view.Get();
    if (!view) {
      engine::Log::Error(ui::Tagged(_owner, "The window was not built: nothing to show", ""));
      return;
    }
    engine::Node& node = view->GetNode();
    if (node.ActiveSelf()) {
      view->Build();
      return;
    }
    if (HUDMediator) HUDMediator->SetCurrencyPanelState(true, &node.GetTransform(), true);
    node.SetActive(true);
  }

  void Hide() override {
    View* view = _view.Get();
    if (!view || !view->GetNode().ActiveSelf()) return;
    if (HUDMediator) HUDMediator->SetCurrencyPanelState(false, nullptr, true);
    view->GetNode().SetActive(false);
  }

  View* GetView() const { return _view.Get(); }

 protected:
  AreaWindowMediator(ui::GuiPanelID id, const char* owner, const char* templateName,
                     app::NodeCacheLink app::PrefabsProvider::*link)
      : _id(id), _owner(owner), _templateName(templateName), _link(link) {}

  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    d("HUDMediator", HUDMediator);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  ui::GuiPanelID _id;
  const char* _owner;
  const char* _templateName;
  app::NodeCacheLink app::PrefabsProvider::*_link;
  engine::Ref<View> _view;
};

}  // namespace progress
