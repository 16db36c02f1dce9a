/*
 * Turns a quest's cooldown into a timer and works it out again when the quest model changes.
 * CheckOrSchedule finishes, sets the timer or logs an unusable quest, and Execute starts listening
 * only in the timer case. _listening records whether the change handler is subscribed, so that
 * Finish and Undo remove it only when it is there.
 */
#include "scenarios/commands/waiting_for_cooldown_quest_command.h"

#include "app/time/injected.h"
#include "engine/log.h"

namespace scenarios::commands {

WaitingForCooldownQuestCommand::WaitingForCooldownQuestCommand(std::string id) : _id(std::move(id)) {}

void WaitingForCooldownQuestCommand::Execute() {
  // The flag keeps a repeated Execute from subscribing the handler twice.
  if (CheckOrSchedule() && !_listening) {
    QuestyModel->QuestModelChanged().Subscribe(ChangeHandler());
    _listening = true;
  }
}

bool WaitingForCooldownQuestCommand::CheckOrSchedule() {
  progress::IQuestsModel& quests = app::Injected(QuestyModel, "WaitingForCooldownQuestCommand", "QuestyModel");
  const std::shared_ptr<progress::IQuest> quest = quests.GetQuestById(_id);
  if (!quest) {
    engine::Log::Error("Can't find quest with id \"" + _id + "\"");
    return false;
  }
  if (quest->GetQuestType() != progress::QuestType::WaitTime) {
    engine::Log::Error("Quest \"" + _id + "\" is not QuestType.WaitTime");
    return false;
  }
  const core::DateTime now =
      app::Injected(CurrentTimeProvider, "WaitingForCooldownQuestCommand", "CurrentTimeProvider").CurrentTimeUtc();
  const std::shared_ptr<progress::CooldownParam>& cooldown = quest->GetCooldownParam();
  // A wait-time quest always carries its cooldown; one without counts as over.
  const core::DateTime end = cooldown ? cooldown->TimeQuestStart.AddSeconds(cooldown->SecondsToUnlock) : now;
  // A start at 12:00:00 with 600 seconds to unlock ends at 12:10:00: at 12:04:00 the timer gets
  // 360 seconds, and from 12:10:00 on the command finishes at once.
  if (end <= now) {
    Finish();
    return false;
  }
  const auto seconds = static_cast<float>((end - now).TotalSeconds());
  app::Injected(RuntimeTimer, "WaitingForCooldownQuestCommand", "RuntimeTimer").Invoke(FinishHandler(), seconds);
  return true;
}

void WaitingForCooldownQuestCommand::OnQuestsChanged() {
  // The pending timer still aims at the old end, so it must go before a new one is set or the
  // command finishes.
  RuntimeTimer->Cancel(FinishHandler());
  // If the quest is now missing or of another kind no timer is set, but the change listener stays
  // and a later change can set one.
  CheckOrSchedule();
}

void WaitingForCooldownQuestCommand::Finish() {
  if (_listening) {
    QuestyModel->QuestModelChanged().Unsubscribe(ChangeHandler());
    _listening = false;
  }
  RaiseDone();
}

void WaitingForCooldownQuestCommand::Undo() {
  if (_listening) {
    app::Injected(QuestyModel, "WaitingForCooldownQuestCommand", "QuestyModel")
        .QuestModelChanged()
        .Unsubscribe(ChangeHandler());
    _listening = false;
  }
  app::Injected(RuntimeTimer, "WaitingForCooldownQuestCommand", "RuntimeTimer").Cancel(FinishHandler());
}

void WaitingForCooldownQuestCommand::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestyModel", QuestyModel);
  d("RuntimeTimer", RuntimeTimer);
  d("CurrentTimeProvider", CurrentTimeProvider);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
