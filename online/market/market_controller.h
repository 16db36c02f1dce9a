#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/di/container.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "engine/event.h"
#include "ui/i_market_controller.h"

namespace online {

class Manifest;
class WebViewController;

// Owns the cross-promotion market: starts the local mirror when created and, once the mirror is complete,
// opens its page behind the parental gate. The server settings are fields of the start scene's object,
// empty by default, which leaves the market off. Lives on "Singletones/MarketController", kept across
// scene loads. Main thread only.
class MarketController : public core::di::SceneObject, public core::di::IDependent, public ui::IMarketController {
 public:
  std::shared_ptr<core::di::Container> Container;

  std::string _ftpRoot;
  std::string _contentRoot;
  std::string _applicationIdentifier;
  // The FTP account's password; empty leaves it to the environment (see FtpCredential).
  std::string _ftpPassword;

  // Raised by ShowParentControl only.
  engine::Event<> NeedParentalControl;

  void OnInjected() override {}
  bool IsReadyToShowMarket() const;
  // Not ready: only the error line. Ready: the parental gate; the page opens on its yes (an absent gate
  // answers no).
  void ShowMarket() override;
  void ShowMarketInternal() { ShowMarket(); }
  void TryToOpenMarket();
  void ShowParentControl();
  // Asks the parental gate; onPassed runs only on its yes. An absent gate answers no.
  void AskParentalGate(std::function<void()> onPassed);
  void OnParentalControlPassed();

  Manifest* GetManifest() const { return _manifest; }
  WebViewController* GetWebViewController() const { return _webViewController; }

 protected:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("Container", Container);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  Manifest* _manifest = nullptr;
  WebViewController* _webViewController = nullptr;
};

}  // namespace online
