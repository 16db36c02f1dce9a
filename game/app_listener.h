#pragma once

#include <memory>
#include <string_view>

#include "app/state/save_controller.h"
#include "app/state/server_records.h"
#include "core/di/scene_object.h"
#include "engine/event.h"

namespace online {
class ITaskManager;
class StatisticsService;
}  // namespace online

namespace app {

// Ties the application's life cycle to saving: a pause (once the state is loaded), a loss of focus and the
// quit save locally, and every local save is followed by a server save while a connection exists. It lives
// on the node "APP INIT" for the whole process.
class AppListener : public core::di::SceneObject {
 public:
  std::shared_ptr<ISaveController> SaveController;
  std::shared_ptr<online::StatisticsService> StatisticsService;
  std::shared_ptr<online::ITaskManager> TaskManager;

  engine::Event<bool> OnPauseEvent;
  engine::Event<bool> OnFocusEvent;
  engine::Event<> OnApplicationUpdate;

  // Sends the packed game state through the task manager's queue; nothing while disconnected.
  void SaveGameState();
  // The same, sent at once on this thread outside the queue (the queue is locked while the application
  // pauses).
  void SaveGameStateForced();

 protected:
  void OnStart() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // After a local save: the packed state comes from the text that save stored.
  void OnAfterSave();
  // Queued, or once out of order after the quit notice; `saved` is the text of the save just made, if any.
  void SendSave(const StoredText* saved);
  void Send(bool forced, const StoredText* saved);

  // After the quit notice the save goes out of order, once, so its reply's timestamp is stored before the
  // program ends; the destroy-time save is skipped then.
  bool quitting_ = false;
  bool quitSaveSent_ = false;
  void OnSaveReply(const Package& reply, std::string_view prefix);
};

}  // namespace app
