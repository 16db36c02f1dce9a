/*
 * Asks for external storage write access in up to two rounds, each an alert followed by the system
 * request. Entry turns the ads button on and finishes at once if access is already granted; a
 * first refusal leads to a second round, and the second answer finishes either way.
 */
#include "scenarios/actions/request_permission_for_ads.h"

#include "app/localization/localization.h"
#include "app/localization/localized_text.h"
#include "engine/preferences.h"
#include "engine/runtime_permissions.h"

namespace scenarios {

// Wraps a callback with a weak pointer to the current entry's token. Once alive_ is reset or
// replaced by a new entry, a late alert or permission answer does nothing.
template <class F>
auto RequestPermissionForAds::WhileEntered(F f) {
  return [entry = std::weak_ptr<int>(alive_), f = std::move(f)](auto&&... args) {
    if (entry.lock()) f(args...);
  };
}

void RequestPermissionForAds::DeclareDependencies(core::di::DependencySink& d) {
  d("AllertHelper", AllertHelper);
  d("SaveController", SaveController);
  ScenarioBaseAction::DeclareDependencies(d);
}

void RequestPermissionForAds::OnDerivedEnter() {
  alive_ = std::make_shared<int>(0);
  if (app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr)
    state->AdsButonEnabled = true;
  if (engine::RuntimePermissions::Current().IsGranted(engine::Permission::ExternalStorageWrite)) return Finish();
  AskAfterAlert(app::LocalizedText::AdsBillboardAskForSdCardRead, &RequestPermissionForAds::OnFirstAnswer);
}

void RequestPermissionForAds::AskAfterAlert(const char* key, void (RequestPermissionForAds::*answered)(bool, bool)) {
  auto ask = WhileEntered([this, answered] {
    engine::RuntimePermissions::Current().Request(
        engine::Permission::ExternalStorageWrite,
        WhileEntered([this, answered](bool granted, bool neverAskAgain) { (this->*answered)(granted, neverAskAgain); }));
  });
  // Without the alert service the question goes at once rather than never.
  if (!AllertHelper) return ask();
  AllertHelper->ShowPermissionAllert(app::Localization::Get(key).value_or(key), ask);
}

void RequestPermissionForAds::OnFirstAnswer(bool granted, bool) {
  if (granted) {
    alive_.reset();
    return Finish();
  }
  AskAfterAlert(app::LocalizedText::RequestPermissionForAds_VideoRewardLos, &RequestPermissionForAds::OnSecondAnswer);
}

void RequestPermissionForAds::OnSecondAnswer(bool granted, bool neverAskAgain) {
  // A refusal stores 1 when the system may not ask again and -1 when it still may; a grant leaves
  // the stored value untouched.
  if (!granted && engine::Preferences::HasCurrent())
    engine::Preferences::Current().SetInt(kPermissionAlwaysDenied, neverAskAgain ? 1 : -1);
  alive_.reset();
  Finish();
}

}  // namespace scenarios
