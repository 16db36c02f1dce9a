/*
 * Posts or withdraws a phone message as a story step. Each action receives its fields and the
 * messages model through the Declare methods, makes one call on the model when entered and
 * finishes at once, even when there is no model.
 */
#include "scenarios/actions/message_actions.h"

#include "domain/progress/message.h"
#include "engine/field_binder.h"
#include "scenarios/enum_field_names.h"

namespace scenarios {

void AddMessageToPlayer::DeclareFields(engine::FieldSink& f) {
  f("Id", Id);
  f("Sender", Sender);
  f("Status", Status, EnumFieldNames<progress::RecencyStatus>());
  f("Text", Text);
  ScenarioBaseAction::DeclareFields(f);
}

void AddMessageToPlayer::DeclareDependencies(core::di::DependencySink& d) {
  d("MessagesModel", MessagesModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void AddMessageToPlayer::OnDerivedEnter() {
  // Each entry builds a new message object, so the action's own fields stay as they were loaded.
  if (MessagesModel) MessagesModel->AddMessage(std::make_shared<progress::Message>(Id, Sender, Status, Text));
  Finish();
}

void RemoveMessageFromPlayer::DeclareFields(engine::FieldSink& f) {
  f("Id", Id);
  ScenarioBaseAction::DeclareFields(f);
}

void RemoveMessageFromPlayer::DeclareDependencies(core::di::DependencySink& d) {
  d("MessagesModel", MessagesModel);
  ScenarioBaseAction::DeclareDependencies(d);
}

void RemoveMessageFromPlayer::OnDerivedEnter() {
  if (MessagesModel) MessagesModel->RemoveMessage(Id);
  Finish();
}

}  // namespace scenarios
