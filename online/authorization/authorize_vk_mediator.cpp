/*
 * Builds the sign-in window under the UI root, hides it and turns its button clicks into this
 * mediator's own events. A click travels from the view's event to a handler that hides the window
 * first and then raises JoinClicked or CloseClicked. The window may fail to build, so each use of
 * the view checks the reference.
 */
#include "online/authorization/authorize_vk_mediator.h"

#include "engine/log.h"
#include "engine/node.h"
#include "ui/window_view.h"

namespace online {

void AuthorizeVkMediator::Initialize(engine::Transform& uiRoot) {
  engine::Log::Info("AuthorizeVK: initialized");
  const app::NodeCacheLink* link = PrefabsProvider ? &PrefabsProvider->AuthorizeVk : nullptr;
  auto built = ui::BuildWindowView<AuthorizeVkView>(link, &uiRoot, ui::GuiPanelID::AuthorizeVk, "AuthorizeVkMediator",
                                                    "AuthorizeVk");
  _view = built.view;
  if (auto* view = _view.Get()) {
    view->CloseButtonClicked.Subscribe(engine::MakeDelegate(this, &AuthorizeVkMediator::OnCloseButtonClicked));
    view->JoinButtonClicked.Subscribe(engine::MakeDelegate(this, &AuthorizeVkMediator::OnJoinButtonClicked));
  }
  // No registry hides it after the start as it does its own windows.
  Hide();
}

AuthorizeVkMediator::~AuthorizeVkMediator() {
  // The view belongs to the scene and may already be gone; if it remains, it must not keep
  // delegates to a destroyed mediator.
  if (auto* view = _view.Get()) {
    view->CloseButtonClicked.Unsubscribe(engine::MakeDelegate(this, &AuthorizeVkMediator::OnCloseButtonClicked));
    view->JoinButtonClicked.Unsubscribe(engine::MakeDelegate(this, &AuthorizeVkMediator::OnJoinButtonClicked));
  }
}

void AuthorizeVkMediator::Show() {
  if (auto* view = _view.Get()) view->GetNode().SetActive(true);
}

void AuthorizeVkMediator::Hide() {
  if (auto* view = _view.Get()) view->GetNode().SetActive(false);
}

void AuthorizeVkMediator::OnJoinButtonClicked() {
  // Hiding comes first, so a listener that shows the window again is not undone.
  Hide();
  JoinClicked.Raise();
}

void AuthorizeVkMediator::OnCloseButtonClicked() {
  Hide();
  CloseClicked.Raise();
}

}  // namespace online
