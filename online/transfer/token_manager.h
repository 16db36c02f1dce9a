#pragma once

#include <memory>
#include <string>

#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "online/tasks/i_task_manager.h"
#include "online/transfer/transfer_token_view.h"
#include "ui/alerts/allert_helper.h"
#include "ui/loader_mediator.h"

namespace online {

// Moves a save between devices by code: the request button asks the server for a code bound to this
// device's save and shows it; the send button opens the window in which the other device's code is typed,
// and a redeemed code replaces this device's state and account, then the game quits so the next start runs
// on it. On the HUD's token panel; both buttons show only while connected.
//
// Codes are bearer secrets for a whole save: they are shown to the player and never logged.
class TokenManager : public core::di::SceneObject, public core::di::IDependent {
 public:
  static constexpr const char* NoConnectionKey = "TOKEN_MANAGER_NO_CONNECTION";
  static constexpr const char* EnterThisCodeKey = "TOKEN_MANAGER_ENTER_THIS_CODE";
  static constexpr const char* EnterCodeHereKey = "TOKEN_MANAGER_ENTER_CODE_HERE";
  static constexpr const char* CodeExpiredKey = "TOKEN_MANAGER_CODE_EXPIRED";
  static constexpr const char* CodeNotFoundKey = "TOKEN_MANAGER_CODE_NOT_FOUND";
  static constexpr const char* LoadErrorKey = "TOKEN_MANAGER_LOAD_ERROR";
  static constexpr const char* LoadSucceededKey = "TOKEN_MANAGER_LOAD_SUCCEEDED";

  engine::Ref<engine::ui::Button> _requestButton;
  engine::Ref<engine::ui::Button> _sendButton;
  engine::Ref<TransferTokenView> _tokenWindow;

  engine::Ref<app::ISaveController> SaveController;
  std::shared_ptr<ui::AllertHelper> AlertHelper;
  std::shared_ptr<ui::LoaderMediator> LoaderMediator;
  engine::Ref<ITaskManager> TaskManager;

  void OnInjected() override;

  void OnRequestToken();
  void OnSendToken();
  void OnConfirmed(const std::string& token);
  void OnCancelled();

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void ShowAlert(const std::string& message);
  void ShowLoader(bool shown);
  void OnRedeemed(const app::Package& reply);
  void OnRedeemFailed(const std::exception_ptr& error);
  void Quit();

  bool quitsOnClose_ = false;
  // Reply callbacks hold this weakly: a reply after the component is gone does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace online
