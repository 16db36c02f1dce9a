#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/state/save_controller.h"
#include "core/di/scene_object.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/texture.h"
#include "engine/ui/toggle.h"
#include "online/purchases/in_app_purchases.h"
#include "toolkit/ui/widget_wrappers.h"
#include "ui/alerts/allert_helper.h"
#include "ui/loader_mediator.h"
#include "ui/phone/i_mobile_tab.h"
#include "world/music_controller.h"

namespace ui {

// The phone's options page: the sound and music switches, the restore of earlier store purchases (its
// button stays hidden), the publisher's privacy page and a mail to its support. Both addresses are design
// settings, empty until set, and open only through the URL handler when they pass core::OutsideAddress. The
// sign-in parts have no behaviour. One restore runs at a time; a refused one ends at once with the failure
// alert.
class MobileOptions : public core::di::SceneObject, public IMobileTab {
 public:
  std::shared_ptr<world::MusicController> MusicController;
  std::shared_ptr<online::IInAppPurchases> InAppPurchases;
  std::shared_ptr<LoaderMediator> Loader;
  std::shared_ptr<AllertHelper> Alert;
  // The stored sound and music switches the toggles show.
  std::shared_ptr<app::ISaveController> SaveController;

  engine::Ref<engine::ui::Button> _restorePurchaseButton;
  engine::Ref<engine::ui::Button> _loginButton;
  engine::Ref<engine::ui::Button> _logoutButton;
  engine::Ref<toolkit::UILabelWrapper> _joinLabel;
  engine::Ref<toolkit::UILabelWrapper> _nameLabel;
  engine::Ref<toolkit::UiTextureWrapper> _avatar;
  engine::Ref<engine::ui::Toggle> _switchSoundButton;
  engine::Ref<engine::ui::Toggle> _switchMusicButton;
  engine::Ref<engine::ui::Button> _backButton;
  engine::Ref<engine::ui::Button> _privacyButton;
  engine::Ref<engine::ui::Button> _reportButton;
  engine::Ref<engine::Node> _loggedIn;
  engine::Ref<engine::Node> _notLoggedIn;
  // "https:" only.
  std::string _privacyPolicyUrl;
  // A plain address, opened as "mailto:" + address.
  std::string _supportMail;

  // Shows the page with its toggles set from the stored switches (without flipping them).
  void Show() override;
  void Hide() override;
  engine::Event<IMobileTab*>& CloseTab() override { return closeTab_; }

  void UpdateWidgets() {}
  // Each change flips the stored switch, whatever the toggle now says.
  void OnSwitchSoundButtonClick(bool isOn);
  void OnSwitchMusicButtonClick(bool isOn);
  // The busy overlay, then the store's restore; ignored while one runs.
  void RestorePurchases();
  void OnRestoreFinished(bool success);
  void OnPrivacyPolClick();
  void SendEmail();
  // The sign-in failure alert when the device has any network, else the no-connection alert.
  void OnLoginFailed();
  void Login() {}
  void Logout() {}
  void OnAvatarDownloaded(const std::string& /*url*/, const std::shared_ptr<engine::ui::Texture>& /*texture*/) {}

  bool IsRestoring() const { return _restoring; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("MusicController", MusicController);
    d("InAppPurchases", InAppPurchases);
    d("Loader", Loader);
    d("Alert", Alert);
    d("SaveController", SaveController);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void ReportMissingFields();
  void Listen(bool subscribe);
  void ListenRestore(bool subscribe);
  void OnBack() { closeTab_.Raise(this); }
  // Opens `address` when it is set and `accepted`; a refused one is logged.
  static void OpenAddress(const std::string& setting, bool accepted, const std::string& address);

  engine::Event<IMobileTab*> closeTab_;
  bool _restoring = false;
  bool _restoreListened = false;
};

}  // namespace ui
