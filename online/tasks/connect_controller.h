#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/routines/routine_runner.h"
#include "online/tasks/i_task_manager.h"
#include "ui/alerts/allert_helper.h"
#include "ui/gui_root.h"

namespace online {

// Shows the player what the connection does: the loader while a lost connection is waited for, and the
// alerts "CONNECTION_LOST", "WAS_KICKED" and "GAMESTATE_IS_OLD" (closing either of the last two quits). On
// the node "ConnectController" of the start scene, kept across scene loads.
//
// One round of waiting runs at a time and the lost-connection alert is listened to once: a new round stops
// the one before.
class ConnectController : public core::di::SceneObject, public core::di::IDependent {
 public:
  static constexpr const char* ConnectionLostKey = "CONNECTION_LOST";
  static constexpr const char* KickedKey = "WAS_KICKED";
  static constexpr const char* OutdatedKey = "GAMESTATE_IS_OLD";

  // One-second checks per round.
  int TryCount = 10;
  engine::Ref<ITaskManager> TaskManager;
  std::shared_ptr<ui::AllertHelper> AlertHelper;
  std::shared_ptr<ui::IGuiRoot> Root;

  void OnInjected() override;

  void OnDisconnected(bool toShowAlert);
  void OnAlertClosed();
  void OnKicked();
  void OnGameOutdated();
  void WaitForConnect();
  bool IsWaiting() const { return wait_.IsRunning(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Coroutine WaitRoutine();
  void ShowQuittingAlert(const char* key);
  // An alert asked for before the interface is built would close unseen and quit at once: it waits for the
  // alert window.
  engine::Coroutine ShowWhenReady(const char* key);
  bool AlertReady() const;
  void OnQuitAlertClosed();

  engine::RoutineHandle wait_;
  engine::RoutineHandle pendingAlert_;
  bool listensToAlert_ = false;
  bool quitsOnClose_ = false;
};

}  // namespace online
