#pragma once

#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "online/authorization/authorize_vk_view.h"
#include "ui/gui_panel.h"

namespace online {

// The window that invites the player to sign in with the social network. The window registry does not
// list it and nothing listens to its events yet: it is a container singleton for a later sign-in to use.
class AuthorizeVkMediator : public core::di::Injectable, public ui::IGuiPanel {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;

  engine::Event<> JoinClicked;
  engine::Event<> CloseClicked;

  ~AuthorizeVkMediator() override;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::AuthorizeVk; }
  void Initialize(engine::Transform& uiRoot) override;
  void Show() override;
  void Hide() override;

  void OnJoinButtonClicked();
  void OnCloseButtonClicked();
  AuthorizeVkView* View() const { return _view.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  engine::Ref<AuthorizeVkView> _view;
};

}  // namespace online
