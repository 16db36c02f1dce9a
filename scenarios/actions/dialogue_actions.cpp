/*
 * Actions that put a message on screen and wait for the player. Each subscribes to its mediator's
 * event, then shows its text, and the event's handler ends the action through Done.
 * ShowDialogsScenarioAction stays subscribed over several lines: index_ marks the line on show,
 * and each continue either shows the next one or ends the action.
 */
#include "scenarios/actions/dialogue_actions.h"

#include "engine/field_binder.h"
#include "engine/fsm/state_machine.h"
#include "engine/log.h"
#include "scenarios/enum_field_names.h"
#include "scenarios/quest_scenario_names.h"
#include "ui/mentor/mentor_mediator.h"

namespace scenarios {

void MessageData::DeclareFields(engine::FieldSink& f) {
  f("Text", Text);
  f("SelfMessage", SelfMessage);
  f("PhoneMessage", PhoneMessage);
  f("InteractiveObjectID", InteractiveObjectID, EnumFieldNames<world::InteractiveObjectID>());
}

void ShowDialogScenarioAction::DeclareFields(engine::FieldSink& f) {
  f("Text", Text);
  f("SelfMessage", SelfMessage);
  f("PhoneMessage", PhoneMessage);
  f("InteractiveObjectID", InteractiveObjectID, EnumFieldNames<world::InteractiveObjectID>());
  ListeningScenarioAction::DeclareFields(f);
}

void ShowDialogScenarioAction::DeclareDependencies(core::di::DependencySink& d) {
  d("DialogueMediator", DialogueMediator);
  ListeningScenarioAction::DeclareDependencies(d);
}

void ShowDialogScenarioAction::OnDerivedEnter() {
  if (!DialogueMediator) return;
  // Subscribed before the message is shown, so a continue raised from within ShowMessage is not
  // missed. The handler captures this, so the subscription must not outlast the action.
  subscriptions_.Listen(DialogueMediator, DialogueMediator->ContinueButtonClicked(), [this] { Done(); });
  DialogueMediator->ShowMessage(InteractiveObjectID, Text, SelfMessage, PhoneMessage);
}

void ShowDialogsScenarioAction::DeclareFields(engine::FieldSink& f) {
  f("Messages", Messages);
  ListeningScenarioAction::DeclareFields(f);
}

void ShowDialogsScenarioAction::DeclareDependencies(core::di::DependencySink& d) {
  d("DialogueMediator", DialogueMediator);
  ListeningScenarioAction::DeclareDependencies(d);
}

void ShowDialogsScenarioAction::OnDerivedEnter() {
  // Starts over on each entry: after a full run index_ equals the number of messages, and
  // ShowCurrent would read past the end.
  index_ = 0;
  // Checked before anything is shown, since ShowCurrent indexes the list without a check. The log
  // names scenario and state, with the scenario part empty when there is no machine or no such
  // variable.
  if (Messages.empty()) {
    const engine::fsm::StateMachine* machine = Machine();
    const std::string scenario =
        machine ? machine->GetString(QuestScenarioNames::ScenarioNameFsmVar).value_or("") : std::string();
    engine::Log::Error("[ShowDialogsScenarioAction] no messages in " + scenario + "/" + StateName());
    return Finish();
  }
  if (!DialogueMediator) return;
  subscriptions_.Listen(DialogueMediator, DialogueMediator->ContinueButtonClicked(), [this] { OnContinue(); });
  ShowCurrent();
}

// Needs a mediator and an index_ below the message count; both callers see to that.
void ShowDialogsScenarioAction::ShowCurrent() {
  const MessageData& message = Messages[index_];
  DialogueMediator->ShowMessage(message.InteractiveObjectID, message.Text, message.SelfMessage, message.PhoneMessage);
}

// With three messages, the first two continues move index_ to 1 and 2 and show those lines; the
// third makes it 3 and ends the action.
void ShowDialogsScenarioAction::OnContinue() {
  // The box closes with its continue tap, so the next line opens it again.
  if (++index_ < Messages.size()) return ShowCurrent();
  Done();
}

void ShowMentorAlert::DeclareFields(engine::FieldSink& f) {
  f("Message", Message);
  ListeningScenarioAction::DeclareFields(f);
}

void ShowMentorAlert::DeclareDependencies(core::di::DependencySink& d) {
  d("MentorMediator", MentorMediator);
  ListeningScenarioAction::DeclareDependencies(d);
}

void ShowMentorAlert::OnDerivedEnter() {
  if (!MentorMediator) return;
  // Listens before showing here too, but for the alert's closing: a close raised from within
  // ShowAlert still ends the action.
  subscriptions_.Listen(MentorMediator, MentorMediator->OnAlertClosed(), [this] { Done(); });
  MentorMediator->ShowAlert(Message);
}

}  // namespace scenarios
