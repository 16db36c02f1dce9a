#pragma once

#include <memory>

#include "engine/event.h"

namespace scenarios::commands {

// One effect of a quest script. The owner subscribes to Done, then calls Execute; an immediate command
// raises Done before Execute returns, a waiting one later, from the event or timer it waits on. In its Done
// handler the owner unsubscribes before it starts the next command. Undo takes the effect back, or stops
// the waiting, and is safe at any time: after Done, while waiting, and without any Execute in this run
// (a chain rebuilt after a restart executes only its current command again).
//
// Commands are made by CommandsFactory (built up once, after construction) and held by std::shared_ptr.
class ICommand : public std::enable_shared_from_this<ICommand> {
 public:
  virtual ~ICommand() = default;

  engine::Event<> Done;

  virtual void Execute() = 0;
  virtual void Undo() = 0;

 protected:
  // Raises Done while holding a strong copy of the command: the owner's handler starts the next command
  // and may drop this one before the raise returns.
  void RaiseDone() {
    const std::shared_ptr<ICommand> self = weak_from_this().lock();
    Done.Raise();
  }
};

}  // namespace scenarios::commands
