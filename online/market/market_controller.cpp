/*
 * Connects the market's mirror, parental gate and web view. Creation adds the two components and
 * starts the mirror run. ShowMarket then goes through AskParentalGate and OnParentalControlPassed
 * to TryToOpenMarket, which hands the mirror's folder and page address to the web view. Readiness
 * is read from the manifest at each request, so a request made before the run ends is refused
 * rather than queued.
 */
#include "online/market/market_controller.h"

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/world.h"
#include "online/i_parent_control_mediator.h"
#include "online/market/manifest.h"
#include "online/market/web_view_controller.h"

namespace online {

void MarketController::DeclareFields(engine::FieldSink& f) {
  f("_ftpRoot", _ftpRoot);
  f("_contentRoot", _contentRoot);
  f("_applicationIdentifier", _applicationIdentifier);
  f("_ftpPassword", _ftpPassword);
  core::di::SceneObject::DeclareFields(f);
}

void MarketController::OnCreate() {
  core::di::SceneObject::OnCreate();
  GetNode().GetWorld().KeepAcrossSceneLoads(GetNode());
  _manifest = GetNode().AddComponent<Manifest>();
  _webViewController = GetNode().AddComponent<WebViewController>();
  // The settings must be in place before the routine starts, because Init reads them.
  _manifest->Configure(UrlBuilder(_ftpRoot, _contentRoot, _applicationIdentifier), _ftpPassword);
  _manifest->StartRoutine(_manifest->Init());
}

bool MarketController::IsReadyToShowMarket() const { return _manifest && _manifest->Inited(); }

void MarketController::ShowMarket() {
  if (!IsReadyToShowMarket()) {
    engine::Log::Error("[Market] is not ready");
    return;
  }
  // The gate may answer later, so the callback looks the controller up again and does nothing if
  // it gets null.
  auto self = engine::Ref<MarketController>::FromThis(this);
  AskParentalGate([self] {
    if (MarketController* market = self.Get()) market->OnParentalControlPassed();
  });
}

void MarketController::AskParentalGate(std::function<void()> onPassed) {
  // A missing container and an unregistered gate both give null and are handled alike below.
  const std::shared_ptr<IParentControlMediator> gate =
      Container ? Container->TryResolve<IParentControlMediator>() : nullptr;
  if (!gate) {
    engine::Log::Warning("[Market] No parental gate: the market stays closed");
    return;
  }
  gate->CheckAge([onPassed = std::move(onPassed)](bool passed) {
    if (passed && onPassed) onPassed();
  });
}

void MarketController::TryToOpenMarket() {
  // Checked again because this method is public and can be reached without ShowMarket.
  if (!IsReadyToShowMarket()) {
    engine::Log::Error("[Market] is not ready");
    return;
  }
  if (!_webViewController) return;
  // The English fallback may have moved the mirror folder during the run.
  _webViewController->SetAllowedFolder(_manifest->SaveFolder());
  _webViewController->Show(_manifest->MarketURL());
}

void MarketController::ShowParentControl() {
  engine::Log::Info("[Market] showing parental control");
  NeedParentalControl.Raise();
}

void MarketController::OnParentalControlPassed() {
  engine::Log::Info("[Market] parental control passed");
  TryToOpenMarket();
}

void MarketController::OnApplicationPause(bool paused) {
  engine::WebView* view = _webViewController ? _webViewController->View() : nullptr;
  if (!view) return;
  if (paused) {
    view->Hide();
    return;
  }
  engine::Log::Info("[Market] reopened");
  // The address is copied before the view is closed, since it is needed to open the page again.
  const std::string url = view->Url();
  _webViewController->CloseWebView();
  _webViewController->Show(url);
}

}  // namespace online
