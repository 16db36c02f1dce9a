/*
 * Runs both sides of moving a save by code: asking for a code, and redeeming one typed in. Button
 * and window events start each path, TaskManager carries the request, and the reply callbacks end
 * it with an alert. Both paths show the loader before sending and hide it when the outcome
 * arrives. A redeemed state is loaded first, then the connection switches to its account, and the
 * application quits once an alert closes. The callbacks check alive_ before they touch the
 * component.
 */
#include "online/transfer/token_manager.h"

#include "app/scenes/game_utils.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/network.h"
#include "engine/node.h"
#include "online/tasks/reply_values.h"
#include "online/tasks/server_exceptions.h"
#include "online/transfer/transfer_code.h"
#include "ui/localize.h"

namespace online {
namespace {

bool Reachable() { return engine::Network::GetReachability() != engine::NetworkReachability::NotReachable; }

}  // namespace

void TokenManager::DeclareFields(engine::FieldSink& f) {
  f("_requestButton", _requestButton);
  f("_sendButton", _sendButton);
  f("_tokenWindow", _tokenWindow);
  core::di::SceneObject::DeclareFields(f);
}

void TokenManager::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("AlertHelper", AlertHelper);
  d("LoaderMediator", LoaderMediator);
  d("TaskManager", TaskManager);
  core::di::SceneObject::DeclareDependencies(d);
}

void TokenManager::OnInjected() {
  if (auto* button = _requestButton.Get())
    button->onClick.Subscribe(engine::MakeDelegate(this, &TokenManager::OnRequestToken));
  if (auto* button = _sendButton.Get()) button->onClick.Subscribe(engine::MakeDelegate(this, &TokenManager::OnSendToken));
  if (auto* window = _tokenWindow.Get()) {
    window->Confirmed.Subscribe(engine::MakeDelegate(this, &TokenManager::OnConfirmed));
    window->Cancelled.Subscribe(engine::MakeDelegate(this, &TokenManager::OnCancelled));
  }
}

// Undoes the subscriptions of OnInjected with delegates built from the same object and methods;
// without this the buttons and the window could call a destroyed component.
void TokenManager::OnDestroy() {
  if (auto* button = _requestButton.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &TokenManager::OnRequestToken));
  if (auto* button = _sendButton.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &TokenManager::OnSendToken));
  if (auto* window = _tokenWindow.Get()) {
    window->Confirmed.Unsubscribe(engine::MakeDelegate(this, &TokenManager::OnConfirmed));
    window->Cancelled.Unsubscribe(engine::MakeDelegate(this, &TokenManager::OnCancelled));
  }
  // The alert helper is the container's: once the container is gone there is nothing left to leave.
  if (quitsOnClose_ && AlertHelper && Builder()) AlertHelper->RemoveAllertClosed(engine::MakeDelegate(this, &TokenManager::Quit));
}

void TokenManager::OnEnable() {
  const bool connected = TaskManager && TaskManager->ConnectedToServer();
  if (auto* button = _requestButton.Get()) button->GetNode().SetActive(connected);
  if (auto* button = _sendButton.Get()) button->GetNode().SetActive(connected);
}

void TokenManager::ShowAlert(const std::string& message) {
  if (AlertHelper) {
    AlertHelper->ShowSimpleAllert(message);
  } else {
    engine::Log::Error("[TokenManager] No alert helper: " + message);
  }
}

void TokenManager::ShowLoader(bool shown) {
  if (!LoaderMediator) return;
  if (shown) {
    LoaderMediator->Show();
  } else {
    LoaderMediator->Hide();
  }
}

void TokenManager::OnRequestToken() {
  if (!Reachable()) {
    if (AlertHelper) AlertHelper->ShowNoInternet();
    return;
  }
  // While connected the save also goes to the server, queued ahead of the request: the code binds this save.
  if (SaveController) SaveController->SaveGame();
  // The loader goes up before the request is made: a refused request can answer inside Subscribe,
  // and showing the loader after that would leave it on the screen.
  ShowLoader(true);
  if (!TaskManager) {
    ShowLoader(false);
    ShowAlert(NoConnectionKey);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  TaskManager->ExecuteAsyncTask(app::PackageType::RequestTransferToken, {})
      ->Subscribe(
          [this, alive](const app::Package& reply) {
            if (!alive.lock()) return;
            ShowLoader(false);
            // The code is the first value of the reply. A success without that text is treated as
            // a failure, since there is no code to show.
            const std::optional<std::string> code = ReplyText(reply, 0);
            if (reply.PackageType != app::PackageType::Success || !code) {
              ShowAlert(NoConnectionKey);
              return;
            }
            std::string text = ui::Localize(EnterThisCodeKey);
            // {0} marks the place of the code: "Type {0} there" with the code AB12 becomes "Type
            // AB12 there".
            if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, *code);
            ShowAlert(text);
          },
          [this, alive](std::exception_ptr) {
            if (!alive.lock()) return;
            ShowLoader(false);
            ShowAlert(NoConnectionKey);
          });
}

void TokenManager::OnSendToken() {
  if (!Reachable()) {
    if (AlertHelper) AlertHelper->ShowNoInternet();
    return;
  }
  if (auto* window = _tokenWindow.Get()) window->Show();
}

void TokenManager::OnConfirmed(const std::string& token) {
  if (token.empty()) {
    ShowAlert(EnterCodeHereKey);
    return;
  }
  const std::string code = NormalizeTransferCode(token);
  ShowLoader(true);
  if (!TaskManager) {
    OnRedeemFailed(nullptr);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  TaskManager->ExecuteAsyncTask(app::PackageType::SendTransferToken, {app::Json(code)})
      ->Subscribe(
          [this, alive](const app::Package& reply) {
            if (alive.lock()) OnRedeemed(reply);
          },
          [this, alive](std::exception_ptr error) {
            if (alive.lock()) OnRedeemFailed(error);
          });
}

// The error is thrown again to learn its type, since a TaskExecuteException carries the server's
// reply. The first text of that reply is matched exactly: "Token expired" gives CodeExpiredKey and
// "Token not found" gives CodeNotFoundKey. Other texts, a reply without text, a refused request
// and a null error keep LoadErrorKey. The window is not closed here, so the player can correct the
// code.
void TokenManager::OnRedeemFailed(const std::exception_ptr& error) {
  std::string key = LoadErrorKey;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const TaskExecuteException& failure) {
    const std::optional<std::string> text = ReplyText(failure.Package(), 0);
    if (text == "Token expired") key = CodeExpiredKey;
    if (text == "Token not found") key = CodeNotFoundKey;
  } catch (...) {
  }
  ShowAlert(key);
  ShowLoader(false);
}

void TokenManager::OnRedeemed(const app::Package& reply) {
  if (auto* window = _tokenWindow.Get()) window->Close();
  ShowLoader(false);
  std::string error;
  const std::optional<app::GameStateData> data = ReplyRecord<app::GameStateData>(reply, 0, &error);
  // The checks run left to right, so LoadStateFromServer is reached only with a parsed record and
  // a controller. A failure returns before the account is switched and the quit is set up.
  if (!data || !SaveController || !SaveController->LoadStateFromServer(*data, &error)) {
    engine::Log::Error("[TokenManager] The transferred game state can't be read: " + error);
    ShowAlert(LoadErrorKey);
    return;
  }
  // The connection must speak for the account the state now belongs to, or the next save would write the
  // transferred state into this device's old account.
  if (TaskManager) TaskManager->SetUserId(data->UserId);
  // Added before the alert is shown, so that closing it quits. quitsOnClose_ keeps a second
  // redeemed code from adding the handler twice and tells OnDestroy that there is one to remove.
  if (AlertHelper && !quitsOnClose_) {
    quitsOnClose_ = true;
    AlertHelper->AddAllertClosed(engine::MakeDelegate(this, &TokenManager::Quit));
  }
  ShowAlert(LoadSucceededKey);
}

void TokenManager::Quit() { app::GameUtils::ApplicationQuit(); }

void TokenManager::OnCancelled() {
  if (auto* window = _tokenWindow.Get()) window->Close();
}

}  // namespace online
