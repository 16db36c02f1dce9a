/*
 * Runs the version check against a time-out and decides whether the start may go on. OnStart
 * subscribes to the checker, starts it and arms the timer; whichever of CheckerOnResult and
 * OnTimeOut comes first disarms the other. Every outcome except an outdated version ends in
 * StartLeave, which schedules Leave once. An outdated version shows the window instead, and from
 * there OkButton ends the application.
 */
#include "app/startup/check_version_controller.h"

#include "app/startup/version_number.h"
#include "core/text.h"
#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/type_name.h"
#include "engine/ui/button.h"
#include "engine/url_handler.h"
#include "engine/world.h"
#include "toolkit/debug/debug_log_extensions.h"

namespace app {
// The quoted names are the keys the values are bound by, so they must stay the same when a member
// is renamed.
void CheckVersionController::DeclareFields(engine::FieldSink& f) {
  f("_checker", _checker);
  f("_configPath", _configPath);
  f("_iosVersion", _iosVersion);
  f("_androidStoreUrl", _androidStoreUrl);
  f("_iosStoreUrl", _iosStoreUrl);
  f("_window", _window);
  f("_root", _root);
  f("_timeOut", _timeOut);
  engine::Behaviour::DeclareFields(f);
}

// Hides the window until a result calls for it. The button search passes true because the window,
// and so the button in it, is inactive by then.
void CheckVersionController::OnCreate() {
  engine::Node* window = _window.Get();
  if (!window) return;
  window->SetActive(false);
  if (auto* button = window->GetComponentInChildren<engine::ui::Button>(true)) {
    button->onClick += engine::MakeDelegate(this, &CheckVersionController::OkButton);
  }
}

void CheckVersionController::OnStart() {
  VersionChecker* checker = _checker.Get();
  if (!checker) {
    LogError("No version checker");
    StartLeave();
    return;
  }
  // The address is a setting, empty unless the build names the publisher's server: then nothing is sent.
  if (_configPath.empty()) {
    engine::Log::Info("[Version checker]: No version-check address set, skipping the check");
    StartLeave();
    return;
  }
  checker->Result += engine::MakeDelegate(this, &CheckVersionController::CheckerOnResult);
  checker->ChekVersion(_configPath);
  // The counter is raised before use, so a routine's number is at least 1 and never equals the 0
  // that means stopped. If the result comes before routine 1 is due, _timeOutRoutine is 0 by then
  // and the late call returns at once.
  const int routine = ++timeOutRoutines_;
  _timeOutRoutine = routine;
  InvokeAfter([this, routine] { OnTimeOut(routine); }, _timeOut);
}

// The checker may outlive this component, and its event would then call a destroyed object.
void CheckVersionController::OnDestroy() {
  if (VersionChecker* checker = _checker.Get()) {
    checker->Result -= engine::MakeDelegate(this, &CheckVersionController::CheckerOnResult);
  }
}

void CheckVersionController::OnTimeOut(int routine) {
  if (routine != _timeOutRoutine) return;
  _timeOutRoutine = 0;
  // Dropping the downloads keeps a late result from showing the window while the scene is being
  // left.
  if (VersionChecker* checker = _checker.Get()) checker->Interrupt();
  StartLeave();
  engine::Log::Info("[Version checker]: TimeOut");
  LogError("Timeout");
}

void CheckVersionController::CheckerOnResult(bool checkSucceeded, std::string storeVersion) {
  // Must come before every branch: a timer left running would leave the scene while the update
  // window is shown.
  StopTimeOut();
  if (!checkSucceeded) {
    LogError("ErrorToLoadVersion");
    StartLeave();
    engine::Log::Info("[Version checker]: FailedToLoad");
    return;
  }
  engine::Log::Info("[Version checker]: StoreVersion " + storeVersion);
  const std::string installed = InstalledVersion();
  engine::Log::Info("[Version checker]: AppVersion " + installed);
  const auto store = VersionNumber::Parse(storeVersion);
  const auto app = VersionNumber::Parse(installed);
  // A version that does not parse must never hold the start on this scene.
  if (!store || !app) {
    LogError("Cannot compare versions '" + installed + "' and '" + storeVersion + "'");
    StartLeave();
    return;
  }
  // Only a strictly older installation is held: 1.2 against a store version of 1.3 shows the
  // window, while equal or newer versions leave.
  if (*app < *store) {
    if (engine::Node* window = _window.Get()) window->SetActive(true);
    return;
  }
  StartLeave();
}

// A missing resource counts as empty text. The search resumes at the position of the erased
// prefix, since the rest of the text has moved there; "Version: 1.4" becomes "1.4".
std::string CheckVersionController::InstalledVersion() {
  std::string text = engine::Resources::LoadText(InstalledVersionResource).value_or("");
  const std::string prefix = "Version: ";
  for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
    text.erase(at, prefix.size());
  }
  return std::string(core::TrimWhiteSpace(text));
}

bool CheckVersionController::IsWindowShown() const {
  const engine::Node* window = _window.Get();
  return window && window->ActiveSelf();
}

void CheckVersionController::StartLeave() {
  // Failure, time-out and result paths may meet; the scene is left once.
  if (leaving_) return;
  // Set before the delayed call, so further calls during the half second of waiting are ignored.
  leaving_ = true;
  InvokeAfter([this] { Leave(); }, LeaveDelay);
}

void CheckVersionController::Leave() {
  engine::Engine& engine = GetEngine();
  const engine::Scene* active = engine.GetWorld().GetActiveScene();
  // Without an active scene this is -1 + 1 = 0, the first scene of the build.
  const int next = (active ? active->GetBuildIndex() : -1) + 1;
  engine::Destroy(_root);
  engine.GetSceneLoader().LoadScene(next);
}

void CheckVersionController::OkButton() {
  // The address is handed over first, while the application is still running.
  engine::UrlHandler::Open(_androidStoreUrl);
  engine::Destroy(_window);
  GetEngine().GetApplication().Quit();
}

void CheckVersionController::LogError(const std::string& message) const {
  toolkit::DebugLogExtensions::LogError(*this, message);
}

}  // namespace app
