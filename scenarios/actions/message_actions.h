/*
 * Describes two story steps that change the player's phone messages through the messages model:
 * one adds a message built from its fields, the other removes a message by its id alone.
 */
#pragma once

#include <memory>
#include <string>

#include "domain/progress/quest.h"
#include "progress/i_messages_model.h"
#include "scenarios/scenario_base_action.h"

namespace scenarios {

// Phone messages posted and taken back by the story; both finish at once.
class AddMessageToPlayer : public ScenarioBaseAction {
 public:
  std::string Id;
  std::string Sender;
  // Starts as the enumerator with value zero until the field data sets it.
  progress::RecencyStatus Status{};
  // A localisation key.
  std::string Text;

  std::shared_ptr<progress::IMessagesModel> MessagesModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class RemoveMessageFromPlayer : public ScenarioBaseAction {
 public:
  // Has to equal the Id the message was added with.
  std::string Id;

  std::shared_ptr<progress::IMessagesModel> MessagesModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
