#pragma once

#include <memory>
#include <string>
#include <vector>

#include "domain/progress/message.h"

namespace progress {

// The phone messages as the quest-script commands use them. The phone's message model implements it and is
// registered under it.
class IMessagesModel {
 public:
  virtual ~IMessagesModel() = default;

  // The messages in the order of the game state's map.
  virtual std::vector<std::shared_ptr<Message>> Messages() = 0;
  // Stores the message under its Id, replacing one with that id (with an error line).
  virtual void AddMessage(std::shared_ptr<Message> message) = 0;
  // Nothing for an id that is not held.
  virtual void RemoveMessage(const std::string& id) = 0;
};

}  // namespace progress
