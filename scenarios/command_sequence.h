#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/delegate.h"
#include "scenarios/commands/i_command.h"

namespace scenarios {

// The command list of a chain, run one command at a time; the index of the running command is the one
// thing of the run that the chain saves. Shared by the season quests and the code-built chains.
class CommandSequence {
 public:
  using Commands = std::vector<std::shared_ptr<commands::ICommand>>;
  using Handler = engine::Delegate<void()>;

  // Reads a saved index: below 0 it is logged and becomes 0; true when it is still inside the list, false
  // (logged) when it is at or past its end. `owner` and `id` name the chain in the log lines.
  static bool ReadSavedIndex(std::int32_t& index, const Commands& commands, std::string_view owner,
                             const std::string& id);
  // Subscribes the chain's Done handler to the command at the index, then executes it.
  static void Start(const Commands& commands, std::int32_t index, const Handler& next);
  // Unsubscribes the handler from the command at the index, when there is one.
  static void Stop(const Commands& commands, std::int32_t index, const Handler& next);
  // Undoes the commands from the index (at most the last) down to the first.
  static void UndoDownFrom(const Commands& commands, std::int32_t index);
};

}  // namespace scenarios
