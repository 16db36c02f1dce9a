/*
 * Turns application lifecycle events into local saves and sends the game state to the server.
 * Pause, focus loss and quit ask SaveController to save; its AfterSave event then leads through
 * OnAfterSave and SendSave to Send, which packs the state and queues the request. TaskManager's
 * Paused event goes straight to a forced send. The timestamp in the server's reply is handed back
 * to SaveController. Once quitting_ is set, SendSave lets one request through and makes it forced.
 */
#include "game/app_listener.h"

#include <charconv>
#include <exception>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "engine/log.h"
#include "online/authorization/client_packing_helper.h"
#include "online/statistics/statistics_service.h"
#include "online/tasks/i_task_manager.h"
#include "online/tasks/reply_values.h"

namespace app {
namespace {

constexpr std::string_view kReplyPrefix = "[AppListener] SaveGameState response received: timestamp is ";
constexpr std::string_view kForcedReplyPrefix = "[AppListener] (Forced) SaveGameState response received: timestamp is ";

// The reply's first element as text: a string as it stands, any other value in its JSON form.
std::string ElementText(const Json& element) {
  // Dumping a string would keep its JSON quotes, which the number parser in OnSaveReply rejects.
  // This way both "42" and 42 become the text 42.
  return element.is_string() ? element.get<std::string>() : element.dump();
}

// Rethrowing is the way to reach the message inside an exception_ptr. A null pointer logs nothing.
void LogFailure(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[AppListener] The SaveGameState request failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("[AppListener] The SaveGameState request failed");
  }
}

}  // namespace

void AppListener::OnStart() {
  if (TaskManager) TaskManager->Paused().Subscribe(engine::MakeDelegate(this, &AppListener::SaveGameStateForced));
  if (SaveController) SaveController->AfterSave().Subscribe(engine::MakeDelegate(this, &AppListener::OnAfterSave));
}

void AppListener::Update() { OnApplicationUpdate.Raise(); }

void AppListener::OnDestroy() {
  // On quit the save was already requested by OnApplicationQuit, so only a destruction during
  // normal running sends here.
  if (!quitting_) SaveGameState();
  if (TaskManager) TaskManager->Paused().Unsubscribe(engine::MakeDelegate(this, &AppListener::SaveGameStateForced));
  if (SaveController)
    SaveController->AfterSave().Unsubscribe(engine::MakeDelegate(this, &AppListener::OnAfterSave));
}

void AppListener::OnApplicationPause(bool paused) {
  engine::Log::Info(std::string("[AppListener] OnApplicationPause ") + (paused ? "True" : "False") + " " +
                    core::DeviceClock::UtcNow().ToIsoString());
  if (paused && SaveController && SaveController->IsLoaded()) SaveController->SaveGame();
  // Raised after the save, so subscribers run once SaveGame has returned.
  OnPauseEvent.Raise(paused);
}

void AppListener::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus && SaveController) SaveController->SaveGame();
  OnFocusEvent.Raise(hasFocus);
}

void AppListener::OnApplicationQuit() {
  // Set before SaveGame, so that an AfterSave raised during that call already takes the quit path
  // in SendSave.
  quitting_ = true;
  if (SaveController) SaveController->SaveGame();
  if (StatisticsService) StatisticsService->OnDispose();
}

void AppListener::SaveGameState() { SendSave(nullptr); }

void AppListener::SaveGameStateForced() { Send(true, nullptr); }

// Without a controller the null makes Send pack the live state instead of stored text.
void AppListener::OnAfterSave() { SendSave(SaveController ? SaveController->JustSavedText() : nullptr); }

void AppListener::SendSave(const StoredText* saved) {
  if (!quitting_) {
    Send(false, saved);
    return;
  }
  if (quitSaveSent_) return;
  // Marked before sending, so a nested or later call during quit returns above.
  // SaveGameStateForced calls Send directly and is not counted.
  quitSaveSent_ = true;
  Send(true, saved);
}

void AppListener::Send(bool forced, const StoredText* saved) {
  if (!TaskManager || !TaskManager->ConnectedToServer() || !SaveController) return;
  const GameState* state = SaveController->GetGameState();
  if (!state) return;
  engine::Log::Info(forced ? "[AppListener] SaveGameStateForced() called... SaveGameState request is sending..."
                           : "[AppListener] SaveGameState() called... SaveGameState request is sending...");
  // Right after a save the server gets the text that save stored, not the state written once more.
  std::vector<Json> data{online::ToWireValue(saved ? online::ClientPackingHelper::PackStored(*saved)
                                                   : online::ClientPackingHelper::Pack(*state))};
  // The listener may be gone when a queued reply arrives.
  auto self = engine::Ref<AppListener>::FromThis(this);
  // The view may outlive this call inside the reply handler because both prefixes are constants
  // with static storage.
  const std::string_view prefix = forced ? kForcedReplyPrefix : kReplyPrefix;
  auto onReply = [self, prefix](const Package& reply) {
    if (AppListener* listener = self.Get()) listener->OnSaveReply(reply, prefix);
  };
  const online::ITaskManager::Reply reply =
      forced ? TaskManager->ExecuteOutOfOrderTask(PackageType::SaveGameState, std::move(data))
             : TaskManager->ExecuteAsyncTask(PackageType::SaveGameState, std::move(data));
  if (reply) reply->Subscribe(onReply, [](std::exception_ptr error) { LogFailure(error); });
}

void AppListener::OnSaveReply(const Package& reply, std::string_view prefix) {
  const std::string text = reply.Data.empty() ? std::string() : ElementText(reply.Data.front());
  std::int32_t timestamp = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), timestamp);
  // The whole text must be one 32-bit integer: "1700" passes, while "17.5" stops at the dot, "12a"
  // leaves a tail and 3000000000 is out of range. On failure the stored timestamp stays untouched.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    engine::Log::Error("[AppListener] The SaveGameState response holds no timestamp: '" + text + "'");
    return;
  }
  SaveController->SetTimestamp(timestamp);
  engine::Log::Info(std::string(prefix) + std::to_string(timestamp));
}

void AppListener::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("StatisticsService", StatisticsService);
  d("TaskManager", TaskManager);
  // The base class adds its own dependencies to the same sink.
  core::di::SceneObject::DeclareDependencies(d);
}

}  // namespace app
