#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "progress/i_messages_model.h"

namespace progress {

// The phone messages until the phone's own model is registered: the game state's message map and its
// new-data flag.
class DefaultMessagesModel final : public core::di::Injectable, public IMessagesModel {
 public:
  std::shared_ptr<app::ISaveController> SaveController;

  std::vector<std::shared_ptr<Message>> Messages() override;
  // An id that is held already is replaced, with the error `Message with id "<id>" already exists`.
  void AddMessage(std::shared_ptr<Message> message) override;
  // When no New message is left, the flag clears and every message reads as read.
  void RemoveMessage(const std::string& id) override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  app::GameState& State();
};

}  // namespace progress
