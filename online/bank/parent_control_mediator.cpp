/*
 * Puts a yes-or-no question to the player through a window created for each request. The caller's
 * callback is stored while the window is open, and the window's answer passes through
 * OnAgeConfirmed, which calls it and then destroys the window. The window reference doubles as the
 * busy flag, so a second request is turned away until that window is gone.
 */
#include "online/bank/parent_control_mediator.h"

#include <utility>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"
#include "ui/root_extension.h"

namespace online {

void ParentControlMediator::CheckAge(std::function<void(bool)> callback) {
  if (_instancedView) {
    engine::Log::Warning("Parental control window opened");
    return;
  }
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto prefab = provider ? provider->ParentControlWindow.Value() : nullptr;
  engine::Transform* root = _uiRoot.Get();
  if (!prefab || !root) {
    // Without a window nobody can pass the gate: the caller hears a refusal rather than nothing.
    engine::Log::Error("[ParentControlMediator] No window template ParentControlWindow");
    if (callback) callback(false);
    return;
  }
  engine::Node* node = ui::RootExtension::AddChild(&root->GetNode(), *prefab, ui::GuiPanelID::ParentalControl);
  ParentScreenWindow* window = node ? node->GetComponent<ParentScreenWindow>() : nullptr;
  if (!window) {
    engine::Log::Error("[ParentControlMediator] The template ParentControlWindow has no ParentScreenWindow");
    // The node is already under the root, so it has to be removed before the refusal.
    if (node) engine::Destroy(node);
    if (callback) callback(false);
    return;
  }
  node->SetName(prefab->GetName());
  _instancedView = engine::Ref<ParentScreenWindow>::FromThis(window);
  window->Open();
  window->AgeConfirmed = [this](bool isConfirmed) { OnAgeConfirmed(isConfirmed); };
  OnConfirmAge = std::move(callback);
}

void ParentControlMediator::OnAgeConfirmed(bool isConfirmed) {
  engine::Log::Info("Start On Confirm age in null");
  if (OnConfirmAge) {
    // The member is emptied before the call, so the callback cannot run twice. The window still
    // exists at this point, so a CheckAge made from inside the callback is ignored.
    auto callback = std::move(OnConfirmAge);
    OnConfirmAge = nullptr;
    callback(isConfirmed);
  } else {
    engine::Log::Info("On Confirm age in null");
  }
  if (ParentScreenWindow* window = _instancedView.Get()) {
    window->Close();
    engine::Destroy(&window->GetNode());
  }
}

}  // namespace online
