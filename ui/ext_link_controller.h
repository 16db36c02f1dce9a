#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/definitions/project_settings_db.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "domain/ui/ui_types.h"
#include "engine/object.h"
#include "ui/i_hud_mediator.h"
#include "ui/i_market_controller.h"

namespace ui {

// Runs the HUD's two link buttons: the cross-promotion market and the store page of the publisher's other
// app. One shows at a time and they take turns; a button the player tapped is not offered again in this
// run, and after both were tapped neither shows until the next start. Lives on "Singletones/AdButtonsController"
// for the whole run; it subscribes to the HUD when injected, before the HUD is first built.
class ExtLinkController : public core::di::SceneObject, public core::di::IDependent {
 public:
  std::shared_ptr<IHudMediator> HUDMediator;
  engine::Ref<IMarketController> MarketController;
  std::shared_ptr<const app::ProjectSettingsDB> ProjectSettingsDB;

  // The address of the other app's store page. A setting, empty by default: while it is empty nothing is
  // opened.
  std::string _kinzoStoreUrl;

  void OnInjected() override;
  // Opens what the button leads to: the market, or the other app's store page through the URL handler.
  virtual void OpenLink(ExtLinkPanelType type);

  // Opens the other app's store page through the URL handler when the set address is an https: or market:
  // address of at most 2048 bytes without control characters; anything else opens nothing and says so.
  // Whether it opened.
  bool OpenStorePage();
  static bool IsAcceptedStoreAddress(std::string_view address);

  void OnHudLoaded();
  void OnPanelClicked(ExtLinkPanelType type);
  // The turn rule: nothing tapped yet, the other button; one tapped, the one not tapped; both, nothing.
  void OnTimerFinished();

  // Whether that button was tapped in this run.
  bool IsShowed(ExtLinkPanelType type) const;
  ExtLinkPanelType ActivePanel() const { return _activePanel; }

 protected:
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("HUDMediator", HUDMediator);
    d("MarketController", MarketController);
    d("ProjectSettingsDB", ProjectSettingsDB);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void Show(ExtLinkPanelType type);
  void Unsubscribe();

  // Tapped marks in insertion order (the other app first), lost when the run ends.
  std::vector<std::pair<ExtLinkPanelType, bool>> ShowedPanelsDict;
  ExtLinkPanelType _activePanel = ExtLinkPanelType::OuterWindow;
  // The HUD it subscribed to, left again when it is destroyed.
  std::shared_ptr<IHudMediator> subscribed_;
};

}  // namespace ui
