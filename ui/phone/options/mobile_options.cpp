#include "ui/phone/options/mobile_options.h"

#include <utility>

#include "core/outside_address.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/network.h"
#include "engine/set_active.h"
#include "engine/url_handler.h"
#include "ui/localize.h"

namespace ui {

void MobileOptions::DeclareFields(engine::FieldSink& f) {
  f("_restorePurchaseButton", _restorePurchaseButton);
  f("_loginButton", _loginButton);
  f("_logoutButton", _logoutButton);
  f("_joinLabel", _joinLabel);
  f("_nameLabel", _nameLabel);
  f("_avatar", _avatar);
  f("_switchSoundButton", _switchSoundButton);
  f("_switchMusicButton", _switchMusicButton);
  f("_backButton", _backButton);
  f("_privacyButton", _privacyButton);
  f("_reportButton", _reportButton);
  f("_loggedIn", _loggedIn);
  f("_notLoggedIn", _notLoggedIn);
  f("_privacyPolicyUrl", _privacyPolicyUrl);
  f("_supportMail", _supportMail);
  core::di::SceneObject::DeclareFields(f);
}

// The parts with behaviour; the sign-in parts have none to lose.
void MobileOptions::ReportMissingFields() {
  const std::pair<const char*, bool> fields[] = {
      {"_restorePurchaseButton", _restorePurchaseButton.Get() != nullptr},
      {"_switchSoundButton", _switchSoundButton.Get() != nullptr},
      {"_switchMusicButton", _switchMusicButton.Get() != nullptr},
      {"_backButton", _backButton.Get() != nullptr},
      {"_privacyButton", _privacyButton.Get() != nullptr},
      {"_reportButton", _reportButton.Get() != nullptr},
  };
  for (const auto& [name, present] : fields)
    if (!present) engine::Log::Error(std::string("[MobileOptions] The page has no ") + name, this);
}

void MobileOptions::OnCreate() {
  core::di::SceneObject::OnCreate();
  ReportMissingFields();
  engine::SetActive(_restorePurchaseButton, false);
  Listen(true);
}

void MobileOptions::OnDestroy() {
  Listen(false);
  ListenRestore(false);
}

void MobileOptions::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using O = MobileOptions;
  constexpr auto click = &engine::ui::Button::onClick;
  constexpr auto changed = &engine::ui::Toggle::onValueChanged;
  wire(_restorePurchaseButton, click, engine::MakeDelegate(this, &O::RestorePurchases));
  wire(_loginButton, click, engine::MakeDelegate(this, &O::Login));
  wire(_logoutButton, click, engine::MakeDelegate(this, &O::Logout));
  wire(_switchSoundButton, changed, engine::MakeDelegate(this, &O::OnSwitchSoundButtonClick));
  wire(_switchMusicButton, changed, engine::MakeDelegate(this, &O::OnSwitchMusicButtonClick));
  wire(_backButton, click, engine::MakeDelegate(this, &O::OnBack));
  wire(_privacyButton, click, engine::MakeDelegate(this, &O::OnPrivacyPolClick));
  wire(_reportButton, click, engine::MakeDelegate(this, &O::SendEmail));
}

void MobileOptions::Show() {
  GetNode().SetActive(true);
  const app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  if (!state) return;
  if (auto* sound = _switchSoundButton.Get()) sound->SetIsOnWithoutNotify(state->IsSoundEnabled);
  if (auto* music = _switchMusicButton.Get()) music->SetIsOnWithoutNotify(state->IsMusicEnabled);
}

void MobileOptions::Hide() { GetNode().SetActive(false); }

void MobileOptions::OnSwitchSoundButtonClick(bool) {
  if (MusicController) MusicController->SwitchSoundsEnabled();
}

void MobileOptions::OnSwitchMusicButtonClick(bool) {
  if (MusicController) MusicController->SwitchMusicEnabled();
}

void MobileOptions::ListenRestore(bool subscribe) {
  if (!InAppPurchases || _restoreListened == subscribe) return;
  _restoreListened = subscribe;
  const engine::EventWiring wire(subscribe);
  wire(InAppPurchases->RestoreFinished(), engine::MakeDelegate(this, &MobileOptions::OnRestoreFinished));
}

// Listened to for one restore at a time, so each restore gives one alert; a store that refuses to start
// sends no answer, so the refusal is the answer.
void MobileOptions::RestorePurchases() {
  if (_restoring) return;
  _restoring = true;
  if (Loader) Loader->Show();
  ListenRestore(true);
  if (!InAppPurchases || !InAppPurchases->RestorePurchases()) {
    if (_restoring) OnRestoreFinished(false);
  }
}

void MobileOptions::OnRestoreFinished(bool success) {
  ListenRestore(false);
  _restoring = false;
  if (Loader) Loader->Hide();
  if (Alert)
    Alert->ShowSimpleAllert(Localize(success ? "SCRIPTABLE_TEXTDB_TEXT_GOODSRESTORATIONSUCCESS"
                                             : "SCRIPTABLE_TEXTDB_TEXT_GOODSRESTORATIONFAILURE"));
}

void MobileOptions::OpenAddress(const std::string& setting, bool accepted, const std::string& address) {
  if (setting.empty()) return;
  if (!accepted) {
    engine::Log::Warning("[MobileOptions] Address refused");
    return;
  }
  engine::UrlHandler::Open(address);
}

void MobileOptions::OnPrivacyPolClick() {
  OpenAddress(_privacyPolicyUrl, core::OutsideAddress::HasSchemeAndIsPlain(_privacyPolicyUrl, "https:"),
              _privacyPolicyUrl);
}

void MobileOptions::SendEmail() {
  OpenAddress(_supportMail, core::OutsideAddress::IsPlainMail(_supportMail), "mailto:" + _supportMail);
}

void MobileOptions::OnLoginFailed() {
  if (!Alert) return;
  if (engine::Network::GetReachability() != engine::NetworkReachability::NotReachable) {
    Alert->ShowJoinVkFailed();
  } else {
    Alert->ShowNoInternet();
  }
}

}  // namespace ui
