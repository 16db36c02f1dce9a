#pragma once

#include <cstdint>
#include <memory>

#include "app/definitions/npc_db.h"
#include "app/definitions/season_quests_db.h"
#include "app/state/save_controller.h"
#include "app/time/quest_timer.h"
#include "core/date_time.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "domain/scenarios/season_quest.h"
#include "scenarios/season_quest_chain.h"

namespace scenarios {

// The endless daily season quests: exactly one current quest runs (saved in the game state with its
// State), the next one starts as soon as it ends, and a daily update at the design's UTC time starts the
// reward table again from its first row. Off in a new game; switched on by the scenarios and the cheats.
//
// Initialize may run many times (at creation and at every switch-on): the daily-update handler is
// subscribed once for the manager's life, the current quest is built and executed only when it is not
// already running, and the daily timer is stopped before it is armed again.
class SeasonQuestsManager : public core::di::Injectable, public core::di::IInitializable {
 public:
  // Its own timer: the container makes a new one for every resolution.
  std::shared_ptr<app::QuestTimer> QuestTimer;
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::NpcDB> NpcDB;
  std::shared_ptr<app::SeasonQuestsDB> SeasonQuestsDB;

  // Raised each time a season quest ends.
  engine::Event<> QuestComplete;

  SeasonQuestsManager() = default;
  SeasonQuestsManager(const SeasonQuestsManager&) = delete;
  SeasonQuestsManager& operator=(const SeasonQuestsManager&) = delete;
  ~SeasonQuestsManager() override;

  // Resumes the saved quest (also with the generator off) and, when on, arms the daily update.
  void Initialize() override;
  // The daily update: a first quest when there is none, the counter back to the table's start.
  void UpdateQuests();
  // The current quest's completion handler: the next quest, with the next row of the table.
  void NextSeasonQuest();

  bool IsActivated() const;
  // True stores the flag and runs Initialize; false stores it and aborts the current quest, which stays
  // current at State 0.
  void IsActivated(bool value);
  bool CanBeUpdated() const { return IsActivated(); }

  std::int32_t SeasonQuestCount() const { return State().QuestCounter; }
  scenarios::SeasonQuestState& SeasonQuestState() const { return State(); }
  void SeasonQuestState(const scenarios::SeasonQuestState& value) const;
  // RewardIndex of the current quest (0 without one).
  std::int32_t RewardToCurrentQuest() const;
  void RewardToCurrentQuest(std::int32_t value) const;
  core::DateTime LastUpdate() const { return State().LastUpdate; }
  void LastUpdate(core::DateTime value) const { State().LastUpdate = value; }

  // The running form of the current quest, or null.
  const std::shared_ptr<SeasonQuestChain>& CurrentChain() const { return current_; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  engine::Delegate<void()> UpdateHandler() { return engine::MakeDelegate(this, &SeasonQuestsManager::UpdateQuests); }
  engine::Delegate<void()> CompleteHandler() {
    return engine::MakeDelegate(this, &SeasonQuestsManager::NextSeasonQuest);
  }
  scenarios::SeasonQuestState& State() const;
  bool HasTemplates() const;
  // Makes the current quest's running form and starts it at its State.
  void StartCurrent();
  void Replace(std::shared_ptr<SeasonQuest> quest);

  std::shared_ptr<SeasonQuestChain> current_;
  bool updateSubscribed_ = false;
  bool running_ = false;
};

}  // namespace scenarios
