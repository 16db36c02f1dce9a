/*
 * These helpers hold no state: the caller keeps the list, the index and the handler and passes
 * them in each time. Stop must get the index and handler that Start got, or the subscription
 * stays.
 */
#include "scenarios/command_sequence.h"

#include <algorithm>

#include "engine/log.h"

namespace scenarios {

bool CommandSequence::ReadSavedIndex(std::int32_t& index, const Commands& commands, std::string_view owner,
                                     const std::string& id) {
  // Built before the index is corrected, so the log shows the value as saved, such as -2.
  std::string prefix = "[";
  prefix.append(owner).append("] Saved state ").append(std::to_string(index)).append(" of \"");
  prefix.append(id).append("\" is ");
  if (index < 0) {
    engine::Log::Error(prefix + "below 0; it starts from the first command");
    index = 0;
  }
  // With three commands, 2 passes and 3 does not. An empty list fails even for a corrected 0.
  if (index < static_cast<std::int32_t>(commands.size())) return true;
  engine::Log::Error(prefix + "past the last command; it is complete");
  return false;
}

void CommandSequence::Start(const Commands& commands, std::int32_t index, const Handler& next) {
  const std::shared_ptr<commands::ICommand> command = commands[static_cast<std::size_t>(index)];
  // Subscribing comes first because a command may raise Done inside Execute.
  command->Done.Subscribe(next);
  command->Execute();
}

void CommandSequence::Stop(const Commands& commands, std::int32_t index, const Handler& next) {
  if (index >= 0 && index < static_cast<std::int32_t>(commands.size()))
    commands[static_cast<std::size_t>(index)]->Done.Unsubscribe(next);
}

void CommandSequence::UndoDownFrom(const Commands& commands, std::int32_t index) {
  const auto last = static_cast<std::int32_t>(commands.size()) - 1;
  // With three commands, index 5 starts at 2; index -1 undoes nothing.
  for (std::int32_t i = std::min(index, last); i >= 0; --i) commands[static_cast<std::size_t>(i)]->Undo();
}

}  // namespace scenarios
