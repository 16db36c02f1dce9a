#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "engine/object.h"
#include "online/tasks/i_task_manager.h"

namespace online {

// Compares the device's save with the server's once a server session starts, and keeps the newer one.
// A container singleton; nothing happens when it is injected. The session starts with
// OnVkCurrentUserReceived, which the composition root calls once the game state is loaded.
class AuthorizationMediator : public core::di::Injectable {
 public:
  engine::Ref<ITaskManager> TaskManager;
  engine::Ref<app::ISaveController> SaveController;

  ~AuthorizationMediator() override;

  // Starts the session: at once when connected, else after the task manager's next Connected.
  void OnVkCurrentUserReceived();
  void OnServerConnected();
  void RegisterNewUser();
  void AuthorizeUser();
  void LoadGameFromServer();

  // 128 bits of the kernel's generator as 32 lowercase hexadecimal digits: the id a new player is known by.
  static std::string MakeUserId();

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnAuthorized(const app::Package& reply);
  // Fetches the server's save and hands it to the save controller; `then` runs after the reply or the
  // failure, with whether the state was replaced.
  void FetchServerSave(std::function<void(bool)> then);
  void Unsubscribe();

  bool subscribed_ = false;
  // Reply callbacks hold this weakly: a reply that comes after the mediator is gone does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace online
