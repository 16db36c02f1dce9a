/*
 * Reacts to the task manager's connection signals with a loader, alerts or quitting the game. A
 * silent disconnect starts a round of waiting; a round that fails shows the lost-connection alert,
 * and closing that alert starts the next round. Being kicked or outdated instead leads to an alert
 * whose closing quits. Two flags record which close handlers are registered with the alert helper,
 * so that each is added once and removed only if present.
 */
#include "online/tasks/connect_controller.h"

#include "app/scenes/game_utils.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/world.h"

namespace online {

void ConnectController::DeclareFields(engine::FieldSink& f) {
  f("TryCount", TryCount);
  core::di::SceneObject::DeclareFields(f);
}

void ConnectController::DeclareDependencies(core::di::DependencySink& d) {
  d("TaskManager", TaskManager);
  d("AlertHelper", AlertHelper);
  d("Root", Root);
  core::di::SceneObject::DeclareDependencies(d);
}

void ConnectController::OnCreate() {
  core::di::SceneObject::OnCreate();
  GetWorld().KeepAcrossSceneLoads(GetNode());
}

void ConnectController::OnInjected() {
  ITaskManager* tasks = TaskManager.Get();
  if (!tasks) return;
  tasks->Disconnected() += engine::MakeDelegate(this, &ConnectController::OnDisconnected);
  tasks->Kicked() += engine::MakeDelegate(this, &ConnectController::OnKicked);
  tasks->GameOutdated() += engine::MakeDelegate(this, &ConnectController::OnGameOutdated);
}

void ConnectController::OnDestroy() {
  if (ITaskManager* tasks = TaskManager.Get()) {
    // Uses the same object and method pairs as OnInjected, so the task manager is left with no
    // delegate to a destroyed controller.
    tasks->Disconnected() -= engine::MakeDelegate(this, &ConnectController::OnDisconnected);
    tasks->Kicked() -= engine::MakeDelegate(this, &ConnectController::OnKicked);
    tasks->GameOutdated() -= engine::MakeDelegate(this, &ConnectController::OnGameOutdated);
  }
  // The alert helper is the container's: once the container is gone there is nothing left to leave.
  if (AlertHelper && Builder()) {
    if (listensToAlert_) AlertHelper->RemoveAllertClosed(engine::MakeDelegate(this, &ConnectController::OnAlertClosed));
    if (quitsOnClose_) AlertHelper->RemoveAllertClosed(engine::MakeDelegate(this, &ConnectController::OnQuitAlertClosed));
  }
}

void ConnectController::OnDisconnected(bool toShowAlert) {
  if (!toShowAlert) {
    WaitForConnect();
    return;
  }
  if (!AlertHelper) {
    engine::Log::Error("[ConnectController] No alert helper: the lost connection is not shown");
    return;
  }
  // A second disconnect while the alert is still open must not add the handler again, or one close
  // would call it twice.
  if (!listensToAlert_) {
    listensToAlert_ = true;
    AlertHelper->AddAllertClosed(engine::MakeDelegate(this, &ConnectController::OnAlertClosed));
  }
  AlertHelper->ShowSimpleAllert(ConnectionLostKey);
}

void ConnectController::OnAlertClosed() {
  // Stops listening before the wait begins, so that closing some later alert does not start
  // another round.
  if (listensToAlert_ && AlertHelper) {
    listensToAlert_ = false;
    AlertHelper->RemoveAllertClosed(engine::MakeDelegate(this, &ConnectController::OnAlertClosed));
  }
  WaitForConnect();
}

void ConnectController::WaitForConnect() {
  // The earlier round is stopped first; otherwise two loops would both show and hide the loader
  // and could each raise the alert.
  wait_.Stop();
  wait_ = StartRoutine(WaitRoutine());
}

engine::Coroutine ConnectController::WaitRoutine() {
  if (Root) Root->Show(ui::GuiPanelID::Loader);
  for (int i = 0;; ++i) {
    // With a TryCount of 10 the connection is checked at about 0, 1, up to 9 seconds, and the
    // round gives up at about 10. A count of 0 gives up at once without checking.
    if (i >= TryCount) {
      // The loader is hidden before the alert is requested, so the two are not up together.
      if (Root) Root->Hide(ui::GuiPanelID::Loader);
      OnDisconnected(true);
      co_return;
    }
    if (TaskManager && TaskManager->ConnectedToServer()) {
      if (Root) Root->Hide(ui::GuiPanelID::Loader);
      co_return;
    }
    co_await engine::Seconds{1.f};
  }
}

void ConnectController::OnKicked() { ShowQuittingAlert(KickedKey); }

void ConnectController::OnGameOutdated() { ShowQuittingAlert(OutdatedKey); }

// The routine keeps the bare pointer while it waits, so the key must outlive it; the class's
// static constants do.
void ConnectController::ShowQuittingAlert(const char* key) {
  if (!AlertHelper) {
    engine::Log::Error(std::string("[ConnectController] No alert helper: quitting without the alert ") + key);
    app::GameUtils::ApplicationQuit();
    return;
  }
  // The latest request wins: if a kick and then an outdated notice arrive before the window is
  // ready, only the outdated alert is shown.
  pendingAlert_.Stop();
  pendingAlert_ = StartRoutine(ShowWhenReady(key));
}

bool ConnectController::AlertReady() const {
  return AlertHelper && AlertHelper->WarningMediator && AlertHelper->WarningMediator->View();
}

engine::Coroutine ConnectController::ShowWhenReady(const char* key) {
  if (!AlertReady()) co_await engine::Until{[this] { return AlertReady(); }};
  // The flag stays set once the handler is added, so a further quitting alert reuses the same
  // registration.
  if (!quitsOnClose_) {
    quitsOnClose_ = true;
    AlertHelper->AddAllertClosed(engine::MakeDelegate(this, &ConnectController::OnQuitAlertClosed));
  }
  AlertHelper->ShowSimpleAllert(key);
}

void ConnectController::OnQuitAlertClosed() { app::GameUtils::ApplicationQuit(); }

}  // namespace online
