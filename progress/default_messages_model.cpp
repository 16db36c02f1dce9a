/*
 * Keeps the messages in the game state's map under their ids and the new-data flag in step with
 * them: adding sets it, and removing clears it once nothing new is left. The state is fetched
 * afresh on each call, so a replaced one is picked up.
 */
#include "progress/default_messages_model.h"

#include <algorithm>

#include "app/time/injected.h"
#include "engine/log.h"

namespace progress {

app::GameState& DefaultMessagesModel::State() {
  app::GameState* state = app::Injected(SaveController, "MessagesModel", "SaveController").GetGameState();
  if (!state) throw std::logic_error("[MessagesModel] No game state is loaded");
  return *state;
}

std::vector<std::shared_ptr<Message>> DefaultMessagesModel::Messages() {
  std::vector<std::shared_ptr<Message>> messages;
  for (const auto& [id, message] : State().Messages) messages.push_back(message);
  return messages;
}

void DefaultMessagesModel::AddMessage(std::shared_ptr<Message> message) {
  if (!message) return;
  app::GameState& state = State();
  if (state.Messages.contains(message->Id))
    engine::Log::Error("Message with id \"" + message->Id + "\" already exists");
  state.Messages.insert_or_assign(message->Id, message);
  state.MessagesHasNewData = true;
}

void DefaultMessagesModel::RemoveMessage(const std::string& id) {
  app::GameState& state = State();
  // An id that is not held ends the call here, with the flag and the statuses untouched.
  if (state.Messages.erase(id) == 0) return;
  // Checked after the erase, so the removed message itself no longer counts as new.
  const bool anyNew = std::ranges::any_of(
      state.Messages, [](const auto& entry) { return entry.second && entry.second->Status == RecencyStatus::New; });
  if (anyNew) return;
  state.MessagesHasNewData = false;
  for (auto& [key, message] : state.Messages)
    if (message) message->Status = RecencyStatus::Readed;
}

void DefaultMessagesModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  Injectable::DeclareDependencies(d);
}

}  // namespace progress
