#include "ui/phone/mobile_mediator.h"

#include "core/enum_info.h"
#include "engine/event_wiring.h"
#include "engine/log.h"
#include "ui/window_view.h"

namespace ui {

// The services live as long as the container that destroys this mediator (in no set order), so only the view,
// a scene object that may outlive it, is let go of.
MobileMediator::~MobileMediator() {
  if (_mobileView.Get()) ListenView(false);
}

void MobileMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("NatureController", NatureController);
  d("DayLightController", DayLightController);
  d("GuiControlsManager", GuiControlsManager);
  d("InventoryMediator", InventoryMediator);
  d("HudMediator", HudMediator);
  d("MapMediator", MapMediator, "Map");
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

void MobileMediator::ListenView(bool subscribe) {
  MobileView* view = _mobileView.Get();
  if (!view || _viewListened == subscribe) return;
  _viewListened = subscribe;
  const engine::EventWiring wire(subscribe);
  using M = MobileMediator;
  wire(view->CloseButtonClicked, engine::MakeDelegate(this, &M::Hide));
  wire(view->OpenBankClick, engine::MakeDelegate(this, &M::OpenBank));
  wire(view->OpenEncyclopediaClick, engine::MakeDelegate(this, &M::OpenEncyclopedia));
  wire(view->OpenAchievementsClick, engine::MakeDelegate(this, &M::OpenAchievements));
  wire(view->OpenMapClick, engine::MakeDelegate(this, &M::OpenMap));
  wire(view->OpenInventoryClick, engine::MakeDelegate(this, &M::OpenInventory));
  wire(view->MobilePanelClick, engine::MakeDelegate(this, &M::HideCurrencyPanel));
  wire(view->MobilePanelHide, engine::MakeDelegate(this, &M::OnTabClosed));
}

void MobileMediator::SubscribeServices() {
  using M = MobileMediator;
  if (GuiControlsManager) GuiControlsManager->StateUpdated().Subscribe(engine::MakeDelegate(this, &M::OnStateUpdated));
  // Looked for once: a neighbour that comes later is not listened to.
  if (collecting::IMagicMediator* magic = _magic.Get(Container.get()))
    magic->OnTeleportAnimationStarted().Subscribe(engine::MakeDelegate(this, &M::Hide));
  if (DayLightController)
    DayLightController->OnLightCycleChanged.Subscribe(engine::MakeDelegate(this, &M::UpdateNatureMarkers));
  if (NatureController)
    NatureController->OnWeatherChanged.Subscribe(engine::MakeDelegate(this, &M::UpdateNatureMarkers));
  if (online::IBankMediator* bank = _bank.Get(Container.get()))
    bank->OnHide().Subscribe(engine::MakeDelegate(this, &M::OnBankHidden));
}

void MobileMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = BuildWindowView<MobileView>(provider ? &provider->Mobile : nullptr, &uiRoot, GuiPanelID::Mobile,
                                           "MobileMediator", "Mobile");
  _mobileView = built.view;
  if (!_mobileView.Get()) {
    if (built.node) built.node->SetActive(false);
    return;
  }
  UpdateNatureMarkers();
  ListenView(true);
  for (GuiControlID id : core::EnumValues<GuiControlID>())
    OnStateUpdated(id, GuiControlsManager && GuiControlsManager->GetGuiControlState(id));
  SubscribeServices();
  built.node->SetActive(false);
}

void MobileMediator::UpdateNatureMarkers() {
  MobileView* view = _mobileView.Get();
  if (!view || !DayLightController || !NatureController) return;
  view->UpdateNatureMarkers(DayLightController->LightCycle(), NatureController->Weather());
}

void MobileMediator::Show() {
  MobileView* view = _mobileView.Get();
  if (!view) {
    engine::Log::Error("[MobileMediator] The window was not built: nothing to show");
    return;
  }
  view->GetNode().SetActive(true);
  ShowCurrencyPanel();
}

void MobileMediator::Hide() {
  if (MobileView* view = _mobileView.Get()) view->GetNode().SetActive(false);
  HideCurrencyPanel();
  OnHideWindow.Raise();
}

bool MobileMediator::IsWindowActive() const {
  MobileView* view = _mobileView.Get();
  return view && view->GetNode().ActiveInHierarchy();
}

void MobileMediator::ShowCurrencyPanel() {
  MobileView* view = _mobileView.Get();
  if (!view || !HudMediator) return;
  HudMediator->SetCurrencyPanelState(true, &view->GetNode().GetTransform(), true);
  _holdsCurrencyPanel = true;
}

// The panel's stack pops whatever was pushed last: the start-up hide, or a hide while a tab had already
// given the panel back, would otherwise take the push of the HUD or of another window.
void MobileMediator::HideCurrencyPanel() {
  if (!_holdsCurrencyPanel || !HudMediator) return;
  HudMediator->SetCurrencyPanelState(false, nullptr, true);
  _holdsCurrencyPanel = false;
}

void MobileMediator::OnTabClosed() {
  if (!_holdsCurrencyPanel) ShowCurrencyPanel();
}

// The bank borrows the panel from whichever window opened it; only a phone open on its home page, where
// the panel belongs, takes it back. Elsewhere (a shop, a tab) the push would outlive the phone's view.
void MobileMediator::OnBankHidden() {
  MobileView* view = _mobileView.Get();
  if (IsWindowActive() && view && !view->IsTabOpen()) ShowCurrencyPanel();
}

void MobileMediator::OpenBank() {
  if (online::IBankMediator* bank = _bank.Get(Container.get())) bank->Show();
}

void MobileMediator::OpenEncyclopedia() {
  if (collecting::IEncyclopediaMediator* encyclopedia = _encyclopedia.Get(Container.get())) encyclopedia->Show();
}

void MobileMediator::OpenAchievements() {
  if (progress::IAchievementMediator* achievements = _achievements.Get(Container.get())) achievements->Show();
}

void MobileMediator::OpenMap() {
  if (MapMediator) MapMediator->Show();
}

void MobileMediator::OpenInventory() {
  if (InventoryMediator) InventoryMediator->Show();
}

void MobileMediator::OnStateUpdated(GuiControlID id, bool state) {
  if (MobileView* view = _mobileView.Get()) view->UpdateControlState(id, state);
}

}  // namespace ui
