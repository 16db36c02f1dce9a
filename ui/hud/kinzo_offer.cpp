/*
 * Shows a banner while the MobileButton control is on and the banner is not used up, and leads a
 * tap through the age check to the store page. Initialize follows the control states and OnStart
 * the button, each with its own flag, so OnDestroy undoes only what was done. Once _pushed is set
 * nothing here clears it.
 */
#include "ui/hud/kinzo_offer.h"

#include "engine/field_binder.h"
#include "engine/node.h"
#include "online/i_parent_control_mediator.h"
#include "ui/ext_link_controller.h"

namespace ui {

void KinzoOffer::DeclareFields(engine::FieldSink& f) {
  f("_button", _button);
  core::di::SceneObject::DeclareFields(f);
}

void KinzoOffer::DeclareDependencies(core::di::DependencySink& d) {
  d("GuiControlsManager", GuiControlsManager);
  d("ExtLinkController", ExtLinkController);
  d("Container", Container);
  core::di::SceneObject::DeclareDependencies(d);
}

void KinzoOffer::Initialize() {
  // A repeated Initialize does not subscribe again but still refreshes the banner.
  if (!subscribed_ && GuiControlsManager) {
    GuiControlsManager->StateUpdated().Subscribe(engine::MakeDelegate(this, &KinzoOffer::UpdateView));
    subscribed_ = true;
  }
  UpdateView();
}

void KinzoOffer::OnStart() {
  if (auto* button = _button.Get()) {
    button->onClick.Subscribe(engine::MakeDelegate(this, &KinzoOffer::OpenPage));
    listening_ = true;
  }
}

void KinzoOffer::OnDestroy() {
  if (subscribed_ && GuiControlsManager)
    GuiControlsManager->StateUpdated().Unsubscribe(engine::MakeDelegate(this, &KinzoOffer::UpdateView));
  subscribed_ = false;
  if (listening_)
    if (auto* button = _button.Get()) button->onClick.Unsubscribe(engine::MakeDelegate(this, &KinzoOffer::OpenPage));
  listening_ = false;
}

void KinzoOffer::UpdateView(GuiControlID, bool) {
  // The event's arguments are ignored and the state is read afresh, so calls with the default
  // arguments work too. Without a manager the banner is hidden.
  const bool phone = GuiControlsManager && GuiControlsManager->GetGuiControlState(GuiControlID::MobileButton);
  GetNode().SetActive(phone && !_pushed);
}

// The store page leaves the game: only a parent's yes opens it and uses the banner up.
void KinzoOffer::OpenPage() {
  online::IParentControlMediator* gate = parentControl_.Get(Container.get());
  if (!gate) return;
  auto self = engine::Ref<KinzoOffer>::FromThis(this);
  gate->CheckAge([self](bool passed) {
    KinzoOffer* offer = self.Get();
    // A refusal leaves _pushed false, so the next tap asks again.
    if (!offer || !passed) return;
    if (auto* links = offer->ExtLinkController.Get()) links->OpenStorePage();
    offer->_pushed = true;
    offer->UpdateView();
  });
}

}  // namespace ui
