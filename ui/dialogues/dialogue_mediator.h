#pragma once

#include <memory>
#include <string>

#include "app/definitions/npc_db.h"
#include "app/models/player_model.h"
#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "toolkit/ui/lazy_loader.h"
#include "ui/dialogues/dialogue_views.h"
#include "ui/dialogues/tool_tip_mediator.h"
#include "ui/gui_panel.h"
#include "ui/i_dialogue_mediator.h"

namespace ui {

// The message boxes of story lines, spell introductions and NPC chatter (window Dialogue), built on the first
// message: the heroine's own lines in one box, everyone else's in the other, each closed only by its continue
// button, which shows a second after the text. A caller that waits subscribes to ContinueButtonClicked before
// showing its message. A message while another is up replaces it (an error line; nobody is told), so one
// continue then tells the waiters of both. Tooltips go to the ToolTip window.
class DialogueMediator : public core::di::Injectable,
                         public IGuiPanel,
                         public IDialogueMediator,
                         public core::di::IDependent,
                         public toolkit::LazyLoader<engine::Node> {
 public:
  static constexpr const char* kReplacedMessage = "Another Message is showing now. Change your call order!";

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<const app::NpcDB> NpcDb;
  std::shared_ptr<app::PlayerModel> PlayerModel;
  std::shared_ptr<ui::ToolTipMediator> ToolTipMediator;

  DialogueMediator() = default;
  DialogueMediator(const DialogueMediator&) = delete;
  DialogueMediator& operator=(const DialogueMediator&) = delete;
  ~DialogueMediator() override;

  GuiPanelID GuiPanelId() const override { return GuiPanelID::Dialogue; }
  // Keeps the root only; the view is built with the first message.
  void Initialize(engine::Transform& uiRoot) override;
  // The boxes close only through their continue buttons.
  void Show() override {}
  void Hide() override {}
  void OnInjected() override {}
  // Lets go of the view's buttons and typewriters.
  void OnDispose() override;

  // A line of speaker `id` (an interactive-object id; for a self message the current heroine speaks
  // whatever the id), `text` a localisation key. With showImage the speaker's portrait shows (the phone one
  // for a phone message) beside the speaker's name; without, no portrait and the name "Hint".
  void ShowMessage(int id, const std::string& text, bool isSelfMessage, bool isPhoneMessage, bool showImage);
  void ShowMessage(int id, const std::string& text, bool isSelfMessage, bool isPhoneMessage) {
    ShowMessage(id, text, isSelfMessage, isPhoneMessage, true);
  }
  // A script's line: the speaker's portrait shows.
  void ShowMessage(world::InteractiveObjectID id, const std::string& text, bool isSelfMessage,
                   bool isPhoneMessage) override {
    ShowMessage(static_cast<int>(id), text, isSelfMessage, isPhoneMessage, true);
  }
  // A hint line without a portrait.
  void ShowMessage(const std::string& text, bool isSelfMessage, bool isPhoneMessage);

  engine::Event<>& ContinueButtonClicked() override { return continueButtonClicked_; }

  void ShowTooltip(const std::string& text);
  // Hides the tooltip; a message box that is up stays up and keeps answering its continue button.
  void HideTooltip();
  void SetInputInterruption(bool) {}

  void OnMessageContinueButtonClick();

  DialogueMainViewNew* View() const { return _dialogueMainView.Get(); }
  bool IsShown() const { return _isShown; }

 protected:
  void Load() override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    d("NpcDb", NpcDb);
    d("PlayerModel", PlayerModel);
    d("ToolTipMediator", ToolTipMediator);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  void CheckShown();
  void ShowBox(DialogueMessageViewNew* box, const std::string& name, const std::string& text,
               const std::shared_ptr<engine::ui::Texture>& portrait);
  // Both boxes off.
  void HideBoxes();
  // Without a view nobody could ever press continue: the waiters are told in the next frame instead.
  void ContinueWithoutView(const std::string& text);

  engine::Event<> continueButtonClicked_;
  engine::Ref<DialogueMainViewNew> _dialogueMainView;
  engine::Ref<DialogueMessageViewNew> _pcMessage;
  engine::Ref<DialogueMessageViewNew> _npcMessage;
  bool _isShown = false;
  engine::Ref<engine::Transform> _uiRoot;
  bool templateMissingReported_ = false;
  // Delayed calls check it, as they may outlive the mediator.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui
