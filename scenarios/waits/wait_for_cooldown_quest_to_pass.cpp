/*
 * Holds the scenario until a quest's cooldown has run out. Test() does the work, on entry and at
 * each quest change: it works out the end from the quest's data, then either ends the wait or
 * replaces the pending timer with one for the time left. The timer's callback ends the wait
 * without looking at the clock again. Every end after the subscription goes through EndWait(),
 * which drops the subscription and timer before finishing.
 */
#include "scenarios/waits/wait_for_cooldown_quest_to_pass.h"

#include "engine/field_binder.h"
#include "engine/log.h"
#include "progress/i_quests_model.h"

namespace scenarios {

namespace {
constexpr const char* kWaitForCooldownWrongKind =
    "[OnDerivedEnter] Tried to wait cooldown quest, but quest type is not a waitTime. ";
}

void WaitForCooldownQuestToPass::DeclareFields(engine::FieldSink& f) {
  f("QuestId", QuestId);
  ListeningScenarioAction::DeclareFields(f);
}

void WaitForCooldownQuestToPass::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("RuntimeTimer", RuntimeTimer);
  ListeningScenarioAction::DeclareDependencies(d);
}

void WaitForCooldownQuestToPass::OnDerivedEnter() {
  auto quest = QuestsModel ? QuestsModel->GetQuestById(QuestId) : nullptr;
  if (!quest) {
    engine::Log::Error("[OnDerivedEnter] Cant find quest with id = " + QuestId);
    return Finish();
  }
  if (quest->GetQuestType() != progress::QuestType::WaitTime) {
    engine::Log::Error(kWaitForCooldownWrongKind + QuestId);
    return Finish();
  }
  subscriptions_.Listen(QuestsModel, QuestsModel->QuestModelChanged(), [this] { Test(); });
  Test();
}

void WaitForCooldownQuestToPass::Test() {
  // Looked up again on each call, since the quest may have gone or changed its type since entry.
  auto quest = QuestsModel->GetQuestById(QuestId);
  if (!quest) {
    engine::Log::Error("[OnQuestModelChanged] Cant find quest with id = " + QuestId);
    return EndWait();
  }
  if (quest->GetQuestType() != progress::QuestType::WaitTime) {
    engine::Log::Error(kWaitForCooldownWrongKind + QuestId);
    return EndWait();
  }
  const auto& cooldown = quest->GetCooldownParam();
  // A cooldown quest without its wait has nothing left to wait for.
  if (!cooldown || !CurrentTimeProvider) return EndWait();
  const core::DateTime end = cooldown->TimeQuestStart.AddSeconds(cooldown->SecondsToUnlock);
  const core::DateTime now = CurrentTimeProvider->CurrentTimeUtc();
  // An end equal to now is not yet past, so it goes on to a timer of 0 seconds.
  if (end < now) return EndWait();
  // Without this, each quest change would leave the earlier timer pending beside the new one.
  CancelTimer();
  // Whole milliseconds, then seconds: a 90-second cooldown begun 60 seconds ago leaves 30000 ms,
  // passed on as 30.0.
  const std::int64_t remainingMs = (end - now).Ticks() / core::TimeSpan::TicksPerMillisecond;
  if (RuntimeTimer) RuntimeTimer->Invoke(Callback(), static_cast<float>(static_cast<double>(remainingMs) / 1000.0));
}

void WaitForCooldownQuestToPass::OnTimePassed() { EndWait(); }

void WaitForCooldownQuestToPass::CancelTimer() {
  // The callback is built anew here, so finding the pending timer relies on callbacks to the same
  // object and method comparing equal.
  if (RuntimeTimer) RuntimeTimer->Cancel(Callback());
}

void WaitForCooldownQuestToPass::StopWaiting() {
  subscriptions_.Release();
  CancelTimer();
}

}  // namespace scenarios
