#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "progress/i_messages_model.h"

namespace progress {

// The heroine's phone messages and the new-data flag that lights the phone's message badge, kept in place in
// the game state's message map and flag (saved with the game state by others). Main thread only; the events
// are raised synchronously.
class MessagesModel final : public core::di::Injectable, public core::di::IDependent, public IMessagesModel {
 public:
  using MessageMap = app::GameState::Map<std::string, std::shared_ptr<Message>>;

  // A message was added, removed or changed.
  engine::Event<> OnModelChange;
  // The new-data flag has just been cleared.
  engine::Event<> OnDataRead;
  std::shared_ptr<app::ISaveController> SaveController;

  // Takes the game state's message map (a later load refills that same map).
  void OnInjected() override;

  bool HasNewData();
  // False also marks every message read, then raises OnDataRead; true raises nothing.
  void HasNewData(bool value);

  // The messages in the map's insertion order.
  std::vector<std::shared_ptr<Message>> Messages() override;
  // An id that is held already is replaced, with the error `Message with id "<id>" already exists`. Sets the
  // flag whatever the message's own status.
  void AddMessage(std::shared_ptr<Message> message) override;
  // Nothing for an id that is not held. Otherwise, when no New message is left, the flag clears as through
  // HasNewData(false).
  void RemoveMessage(const std::string& id) override;
  // Replaces the text of the message of that id; an unknown id changes nothing, with the error
  // `Message with id "<id>" does not exist`.
  void ChangeMessageById(const std::string& id, const std::string& message);
  // Sets the flag also when the new status is a read one.
  void ChangeMessageStatus(const std::shared_ptr<Message>& message, RecencyStatus status);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  app::GameState& State();
  MessageMap& Map();

  MessageMap* messages_ = nullptr;
};

}  // namespace progress
