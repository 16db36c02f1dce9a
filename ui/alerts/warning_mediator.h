#pragma once

#include <functional>
#include <string>

#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/alerts/warning_base_view.h"
#include "ui/gui_panel.h"

namespace ui {

// The one alert dialog (window Warning, drawn above every other slotted window) and its one pair of pending
// actions: confirm runs the confirm action, close (the second button or a tap beside the dialog) the close
// action, each after WarningClosed. A new alert replaces the text, the buttons and both actions of one still
// on screen; the replaced actions are dropped without running. Nothing is queued.
//
// Messages are looked up again (a finished text is no key and passes unchanged), except where a method says
// it shows its text as given.
class WarningMediator : public core::di::Injectable, public IGuiPanel {
 public:
  using Action = std::function<void()>;

  engine::Ref<app::PrefabsProvider> PrefabsProvider;

  WarningMediator() = default;
  WarningMediator(const WarningMediator&) = delete;
  WarningMediator& operator=(const WarningMediator&) = delete;
  ~WarningMediator() override;

  GuiPanelID GuiPanelId() const override { return GuiPanelID::Warning; }
  // Builds the view from the Alert template into its slot and listens to it.
  void Initialize(engine::Transform& uiRoot) override;
  // Alerts open only through the show methods.
  void Show() override {}
  void Hide() override;

  // A confirm in the frame of the previous handled one (a double tap) is ignored.
  void OnConfirmButtonClick();
  void OnCloseButtonClick();
  void Cancel() { OnCloseButtonClick(); }
  // Raises WarningClosed, then hides the dialog.
  void Close();
  void SetAction(Action runAction, Action closeAction);

  // YES / NO.
  void ShowVerificationAllert(const std::string& message, Action runAction);
  // OK, which runs the action when given.
  void ShowSimpleAllert(const std::string& message, Action runAction = nullptr);
  // OK; the message is shown as given.
  void ShowSimpleLeagueAlert(const std::string& message);
  // "Go to " + the location's name + "?"; YES / CANCEL.
  void ShowTeleportAllert(const std::string& locationName, Action runAction);
  // Inventory full: more room for `cost`, red with the crystal; BUY + cost / CANCEL.
  void ShowInventoryAllert(const std::string& cost, Action runAction, Action cancelAction);
  // OK; the action runs on OK and on a tap beside the dialog alike.
  void ShowPermissionAllert(const std::string& message, Action action);
  // Selling an item a quest needs; red; SELL / CANCEL.
  void ShowSellQuestItemAlert(const std::string& itemName, Action runAction);
  // Quit the game?; YES / NO.
  void ShowExitAllert(Action runAction);
  // The message as given; TO SHOP / CANCEL.
  void LowChargeWarning(const std::string& message, Action action);
  // Not enough currency; red; TO BANK / CANCEL.
  void ShowAllertToBank(const std::string& message, Action runAction);

  engine::Event<>& WarningClosed() { return warningClosed_; }
  WarningBaseView* View() const { return _warningView.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  // Sets both actions, then fills and shows the dialog; without a view the alert closes at once, as a tap
  // beside it would, so a caller waiting for WarningClosed goes on and no confirm action runs unasked.
  void Present(Action runAction, Action closeAction, bool isNormal, const std::string& text, const std::string& ok,
               const std::string& cancel, bool crystal = false);
  void Listen(bool subscribe);

  engine::Event<> warningClosed_;
  engine::Ref<WarningBaseView> _warningView;
  Action _currentAction;
  Action _closeAction;
  // The frame of the last handled confirm; frames count from 1.
  int _lastClickFrame = -1;
};

}  // namespace ui
