/*
 * Starts a server session and decides whether the device's save or the server's is used. Control
 * runs from OnVkCurrentUserReceived through the connection to OnServerConnected, which makes sure
 * a user id exists before it asks the server to authenticate. The reply carries the server's save
 * timestamp, and OnAuthorized compares it with the local one to choose between loading from
 * preferences, saving again and fetching the server's state. The later steps run in reply
 * callbacks, so each callback that uses the mediator first checks a weak reference to alive_.
 */
#include "online/authorization/authorization_mediator.h"

#include <cstdio>
#include <exception>
#include <random>
#include <string>

#include "engine/log.h"
#include "online/authorization/client_packing_helper.h"
#include "online/tasks/reply_values.h"

namespace online {
namespace {

// An exception_ptr can only be read by rethrowing it, so the error is thrown and caught here to
// reach its text. A null pointer throws nothing and therefore logs nothing.
void LogFailure(const char* request, const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[AuthorizationMediator] ") + request + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("[AuthorizationMediator] ") + request + " failed");
  }
}

}  // namespace

AuthorizationMediator::~AuthorizationMediator() { Unsubscribe(); }

void AuthorizationMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("TaskManager", TaskManager);
  d("SaveController", SaveController);
  core::di::Injectable::DeclareDependencies(d);
}

// The flag makes this harmless to repeat: OnServerConnected and the destructor both call it, and
// the delegate is removed once. It must be gone before the mediator is, because it holds a plain
// pointer to it.
void AuthorizationMediator::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (ITaskManager* tasks = TaskManager.Get()) {
    tasks->Connected() -= engine::MakeDelegate(this, &AuthorizationMediator::OnServerConnected);
  }
}

void AuthorizationMediator::OnVkCurrentUserReceived() {
  if (!TaskManager) {
    engine::Log::Error("[AuthorizationMediator] No task manager: the server session does not start");
    return;
  }
  // With a connection already up there may be no further Connected event to wait for, so the
  // handler is called directly.
  if (TaskManager->ConnectedToServer()) {
    OnServerConnected();
    return;
  }
  engine::Log::Error("[Test] No Connection. Start connecting to server");
  // A second call while still waiting must not add the handler again, or one connection would
  // start two authorizations.
  if (!subscribed_) {
    TaskManager->Connected() += engine::MakeDelegate(this, &AuthorizationMediator::OnServerConnected);
    subscribed_ = true;
  }
  // Connecting comes after subscribing, so that a connection made during this call is still
  // noticed.
  TaskManager->ConnectToServer();
}

void AuthorizationMediator::OnServerConnected() {
  engine::Log::Error("[Test] Connected to server");
  // The handler serves one connection: later reconnects do not run it until
  // OnVkCurrentUserReceived subscribes again.
  Unsubscribe();
  if (!SaveController || !TaskManager) return;
  std::string userId = SaveController->GetUserId();
  if (userId.empty()) {
    engine::Log::Error("[Test] Start registration");
    RegisterNewUser();
    // Registration happens on the device: the server learns the id with the first save. The id is a
    // credential and is never logged.
    userId = MakeUserId();
    SaveController->SetUserId(userId);
    engine::Log::Info("[AuthorizationMediator] A new user id was made");
  }
  engine::Log::Error("[Test] Start authorization");
  // The task manager gets the id before the authentication task is started, for a new player and a
  // known one alike.
  TaskManager->SetUserId(userId);
  AuthorizeUser();
}

std::string AuthorizationMediator::MakeUserId() {
  std::random_device kernel;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    char digits[9];
    // Each draw gives eight digits, and the zero padding keeps the length fixed: 0x2a becomes
    // "0000002a". Four draws make 32 digits, and the ninth char of the buffer holds the
    // terminator.
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(kernel()));
    id += digits;
  }
  return id;
}

void AuthorizationMediator::RegisterNewUser() {
  if (!SaveController || !SaveController->IsLoaded()) {
    engine::Log::Error("[AuthorizationMediator] GAME STATE NOT LOADED");
  }
}

// Expects TaskManager to be set, which OnServerConnected checks before it calls.
void AuthorizationMediator::AuthorizeUser() {
  std::weak_ptr<bool> alive = alive_;
  TaskManager->ExecuteAsyncTask(app::PackageType::UserAuthentication, {})
      ->Subscribe(
          [this, alive](const app::Package& reply) {
            if (alive.lock()) OnAuthorized(reply);
          },
          [](std::exception_ptr error) { LogFailure("UserAuthentication", error); });
}

void AuthorizationMediator::OnAuthorized(const app::Package& reply) {
  if (!SaveController || !TaskManager) return;
  engine::Log::Error("[Test] authorization complete");
  const std::optional<std::int64_t> server = ReplyInteger(reply, 0);
  if (!server) {
    // Without the server's timestamp nothing can be compared: the device's save stays in use.
    engine::Log::Error("[AuthorizationMediator] The authorization reply carries no save timestamp");
    return;
  }
  const std::int64_t local = SaveController->GetTimestamp();
  engine::Log::Info("Local save: " + std::to_string(local) + ". Server save: " + std::to_string(*server));
  // Only a strictly newer server save wins: local 100 against server 120 takes the server's, while
  // 120 against 120 keeps the device's.
  if (local < *server) {
    engine::Log::Info("[AuthorizationMediator] Local save is outdated");
    // With no state in memory yet, the server's save can simply be loaded and the session goes on.
    if (!SaveController->IsLoaded()) {
      LoadGameFromServer();
      return;
    }
    // The run ends, but with the server's save taken first, so the next start finds both equal instead of
    // ending again; the device's save is kept aside.
    if (!SaveController->KeepRecoveryCopy())
      engine::Log::Warning("[AuthorizationMediator] The device's save could not be copied to the recovery folder");
    std::weak_ptr<bool> alive = alive_;
    FetchServerSave([this, alive](bool) {
      if (!alive.lock() || !TaskManager) return;
      TaskManager->Disconnect();
      TaskManager->ReportGameOutdated();
    });
    return;
  }
  engine::Log::Info("[AuthorizationMediator] Local save is ok");
  // A loaded state holds every change since the last save: it stays, and its save goes to the server.
  if (SaveController->IsLoaded()) {
    SaveController->SaveGame();
  } else {
    SaveController->LoadStateFromPreferences();
  }
}

// The null argument becomes an empty function, which FetchServerSave tests for before calling.
void AuthorizationMediator::LoadGameFromServer() { FetchServerSave(nullptr); }

void AuthorizationMediator::FetchServerSave(std::function<void(bool)> then) {
  std::weak_ptr<bool> alive = alive_;
  // The reply and failure handlers share one copy of the continuation, whichever of them runs.
  auto finish = std::make_shared<std::function<void(bool)>>(std::move(then));
  TaskManager->ExecuteAsyncTask(app::PackageType::LoadGameState, {})
      ->Subscribe(
          [this, alive, finish](const app::Package& reply) {
            if (!alive.lock() || !SaveController) return;
            std::string error;
            const auto packed = ReplyRecord<app::PackedGameStateData>(reply, 0, &error);
            std::optional<app::GameStateData> data;
            // Both steps write to the same error text, so the message below names the step that
            // failed: a record that can't be read skips the unpacking.
            if (packed) data = ClientPackingHelper::Unpack(*packed, &error);
            bool loaded = false;
            if (!data) {
              engine::Log::Error("[AuthorizationMediator] The server's game state can't be read: " + error);
            } else if (!SaveController->LoadStateFromServer(*data, &error)) {
              engine::Log::Error("[AuthorizationMediator] The server's game state can't be read: " + error);
            } else {
              loaded = true;
            }
            if (*finish) (*finish)(loaded);
          },
          [finish](std::exception_ptr error) {
            LogFailure("LoadGameState", error);
            if (*finish) (*finish)(false);
          });
}

}  // namespace online
