#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scenarios/dependency_state_action.h"
#include "scenarios/runtime_prefs.h"
#include "ui/fader_mediator.h"

namespace scenarios {

// The injected state actions that write no scenario progress.

// Does nothing; its parameter only names a scenario for the designers.
class ScenarioUtilsAction : public DependencyStateAction {
 public:
  std::string ScenarioName;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// Does nothing.
class TavikLoadAtticLevel : public DependencyStateAction {};

// Stores whose attic the player is in and finishes.
class RoomTypeChange : public DependencyStateAction {
 public:
  scenarios::RoomType RoomType = scenarios::RoomType::User;

  void OnEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// Finishes at once; its parameters have no effect.
class SimpleEventCompleteCheck : public DependencyStateAction {
 public:
  std::string EventIfComplette;
  std::string EventIfNotComplette;
  std::string ItemNameToCollect = "Any";

  void OnEnter() override { Finish(); }
  void CollectEvents(std::vector<std::string>& events) const override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// Hides the fader and finishes when the fade has ended.
class FSMHideFade : public DependencyStateAction {
 public:
  std::shared_ptr<ui::FaderMediator> FaderMediator;

  void OnEnter() override;
  void OnExit() override { StopListening(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("FaderMediator", FaderMediator);
    DependencyStateAction::DeclareDependencies(d);
  }

 private:
  void OnFadeComplete();
  void StopListening();
  bool listening_ = false;
};

}  // namespace scenarios
