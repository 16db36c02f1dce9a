#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "scenarios/actions/listening_scenario_action.h"
#include "ui/i_dialogue_mediator.h"

namespace ui {
class MentorMediator;
}

namespace scenarios {

// One dialogue box of a list.
struct MessageData {
  std::string Text;
  bool SelfMessage = false;
  bool PhoneMessage = false;
  world::InteractiveObjectID InteractiveObjectID{};

  void DeclareFields(engine::FieldSink& f);
};

// One line in the dialogue box; finishes on its continue tap. Subscribed before the line shows, so a
// continue raised while showing is not lost.
class ShowDialogScenarioAction : public ListeningScenarioAction {
 public:
  std::string Text;
  bool SelfMessage = false;
  bool PhoneMessage = false;
  world::InteractiveObjectID InteractiveObjectID{};

  std::shared_ptr<ui::IDialogueMediator> DialogueMediator;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// The lines one after another, a continue tap each; writes no progress, so a resumed scenario never stops
// in the middle of a conversation. An empty list is a design error line and finishes.
class ShowDialogsScenarioAction : public ListeningScenarioAction {
 public:
  std::vector<MessageData> Messages;

  std::shared_ptr<ui::IDialogueMediator> DialogueMediator;

  bool IgnoreSaving() const override { return true; }
  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void ShowCurrent();
  void OnContinue();

  std::size_t index_ = 0;
};

// The mentor's box; finishes when it is closed.
class ShowMentorAlert : public ListeningScenarioAction {
 public:
  std::string Message;

  std::shared_ptr<ui::MentorMediator> MentorMediator;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
