/*
 * Shows one spoken line at a time in one of two message boxes and reports when the player
 * continues. ShowMessage resolves the text, name and portrait, has the view built if needed, then
 * fills the box. The typewriter's finish reveals the continue button, whose click closes the box
 * and raises the event. _isShown links these steps: it marks a line as waiting, exposes
 * overlapping calls and makes stray clicks harmless.
 */
#include "ui/dialogues/dialogue_mediator.h"

#include "app/localization/localized_text.h"
#include "domain/world/interactive_object_id.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/reactive/frame_scheduler.h"
#include "ui/localize.h"
#include "ui/window_view.h"

namespace ui {
namespace {

// Accepts null, so callers can pass optional nodes straight from a view.
void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

engine::Node* NodeOf(const engine::Ref<engine::ui::Button>& button) {
  engine::ui::Button* b = button.Get();
  return b ? &b->GetNode() : nullptr;
}

}  // namespace

// Repeats the button part of OnDispose, so the buttons hold no delegate to this object even if it
// is destroyed without being disposed.
DialogueMediator::~DialogueMediator() {
  const auto handler = engine::MakeDelegate(this, &DialogueMediator::OnMessageContinueButtonClick);
  for (const auto* box : {&_pcMessage, &_npcMessage}) {
    if (DialogueMessageViewNew* view = box->Get())
      if (auto* button = view->ContinueButton.Get()) button->onClick.Unsubscribe(handler);
  }
}

void DialogueMediator::Initialize(engine::Transform& uiRoot) {
  _uiRoot = engine::Ref<engine::Transform>::FromThis(&uiRoot);
}

void DialogueMediator::Load() {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  auto built = BuildWindowView<DialogueMainViewNew>(provider ? &provider->Dialogue : nullptr, _uiRoot.Get(),
                                                    GuiPanelID::Dialogue, "DialogueMediator", "Dialogue",
                                                    &templateMissingReported_);
  if (!built.node) return;
  // The loader's object is set before the view is checked, so a built node without its main view
  // still counts as this mediator's object.
  LazyObj = engine::Ref<engine::Node>::FromThis(built.node);
  _dialogueMainView = built.view;
  DialogueMainViewNew* main = _dialogueMainView.Get();
  if (!main) return;
  _pcMessage = main->PcMessageView;
  _npcMessage = main->NpcMessageView;
  // A fresh window starts with both boxes off; ShowBox later turns on just the one that speaks.
  HideBoxes();
  for (const auto* box : {&_pcMessage, &_npcMessage}) {
    DialogueMessageViewNew* message = box->Get();
    if (!message) continue;
    if (auto* button = message->ContinueButton.Get())
      button->onClick.Subscribe(engine::MakeDelegate(this, &DialogueMediator::OnMessageContinueButtonClick));
    if (auto* typewriter = message->Typewriter.Get()) {
      // The callback captures the button reference and not the mediator, so it does not depend on
      // the mediator's lifetime.
      typewriter->onFinished.push_back([continueButton = message->ContinueButton] {
        SetActive(NodeOf(continueButton), true);
      });
    }
  }
}

void DialogueMediator::OnDispose() {
  const auto handler = engine::MakeDelegate(this, &DialogueMediator::OnMessageContinueButtonClick);
  for (const auto* box : {&_pcMessage, &_npcMessage}) {
    DialogueMessageViewNew* message = box->Get();
    if (!message) continue;
    if (auto* button = message->ContinueButton.Get()) button->onClick.Unsubscribe(handler);
    // Cleared along with the click handler, as the typewriter carries the finish callback added in
    // Load.
    if (auto* typewriter = message->Typewriter.Get()) typewriter->Clear();
  }
}

void DialogueMediator::HideBoxes() {
  for (const auto* box : {&_pcMessage, &_npcMessage}) {
    if (DialogueMessageViewNew* message = box->Get()) message->GetNode().SetActive(false);
  }
}

// Takes down the earlier line before a new one is prepared. Both boxes go off because the new line
// may use the other box; the tooltip goes too. The continue event is not raised here.
void DialogueMediator::CheckShown() {
  if (!_isShown) return;
  engine::Log::Error(kReplacedMessage);
  HideBoxes();
  if (ToolTipMediator) ToolTipMediator->Hide();
  _isShown = false;
}

void DialogueMediator::ShowMessage(int id, const std::string& text, bool isSelfMessage, bool isPhoneMessage,
                                   bool showImage) {
  CheckShown();
  _isShown = true;
  const std::string localized = Localize(text);
  const app::NpcDef* record = nullptr;
  if (NpcDb) {
    if (isSelfMessage) {
      // Without a player model the record stays null, and the line still appears under the
      // fallback name.
      if (PlayerModel) record = NpcDb->Get(PlayerModel->Character());
    } else {
      record = NpcDb->Get(static_cast<world::InteractiveObjectID>(id));
    }
  }
  std::shared_ptr<engine::ui::Texture> portrait;
  // Fallback for a missing record as well as for showImage being false; in both cases the portrait
  // stays null.
  std::string nameKey = app::LocalizedText::Tooltip;
  if (record && showImage) {
    portrait = isPhoneMessage ? record->PhonePortrait() : record->RegularPortrait();
    nameKey = record->Name;
  }
  const std::string name = Localize(nameKey);
  LoadIfNeeded();
  DialogueMessageViewNew* box = (isSelfMessage ? _pcMessage : _npcMessage).Get();
  if (!box) {
    ContinueWithoutView(localized);
    return;
  }
  ShowBox(box, name, localized, portrait);
}

void DialogueMediator::ShowMessage(const std::string& text, bool isSelfMessage, bool isPhoneMessage) {
  // The id only fills the parameter: with showImage false, neither the name nor the portrait is
  // taken from the record.
  ShowMessage(static_cast<int>(world::InteractiveObjectID::NPC_Tirelle), text, isSelfMessage, isPhoneMessage, false);
}

void DialogueMediator::ShowBox(DialogueMessageViewNew* box, const std::string& name, const std::string& text,
                               const std::shared_ptr<engine::ui::Texture>& portrait) {
  box->GetNode().SetActive(true);
  if (auto* label = box->Name.Get()) label->text(name);
  if (auto* label = box->MessageText.Get()) label->text(text);
  // Set even when null, so that a line without a portrait does not keep the previous speaker's
  // picture.
  if (auto* picture = box->Portrait.Get()) picture->mainTexture(portrait);
  if (auto* typewriter = box->Typewriter.Get()) {
    // The new text is already in the label when the effect restarts, so the restart applies to
    // this line.
    typewriter->ResetToBeginning();
    typewriter->SetEnabled(true);
  }
  // Off until the typewriter's finish callback turns it on again; a reused box may still have it
  // on from the previous line.
  SetActive(NodeOf(box->ContinueButton), false);
  if (DialogueMainViewNew* main = _dialogueMainView.Get()) SetActive(main->_blockingPanel.Get(), true);
}

void DialogueMediator::ContinueWithoutView(const std::string& text) {
  // No box is up, so the next message must not be treated as replacing this one.
  _isShown = false;
  engine::Log::Error("[DialogueMediator] No dialogue view: " + text);
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return;
  // Deferring to the next frame lets ShowMessage return before its waiters run. The lambda uses
  // this, so it first checks the weak pointer, which expires with the mediator.
  engine->GetScheduler().NextFrame([this, alive = std::weak_ptr<bool>(alive_)](std::int64_t, const auto&) {
    if (alive.lock()) continueButtonClicked_.Raise();
  });
}

void DialogueMediator::OnMessageContinueButtonClick() {
  // A second click, or one arriving after the line was closed, must not raise the event twice for
  // one message.
  if (!_isShown) return;
  _isShown = false;
  HideBoxes();
  if (DialogueMainViewNew* main = _dialogueMainView.Get()) SetActive(main->_blockingPanel.Get(), false);
  // Raised last, because a listener may show the next line at once. With the flag cleared and the
  // boxes hidden beforehand, that line neither logs a replacement error nor gets hidden again by
  // this method.
  continueButtonClicked_.Raise();
}

void DialogueMediator::ShowTooltip(const std::string& text) {
  // Tooltips bypass _isShown, so they neither replace a message nor wait for a continue click.
  if (ToolTipMediator) ToolTipMediator->ShowTooltip(text);
}

void DialogueMediator::HideTooltip() {
  if (ToolTipMediator) ToolTipMediator->Hide();
}

}  // namespace ui
