/*
 * Runs one chain of achievement stages: steps come in through OnStepDone, raise the kind's counter
 * through an event, and complete the current stage once the counter reaches its threshold. The
 * stage index and the counter are read from the mediator's maps each time, so the mediator's
 * handlers must have stored a change by the time Raise returns. A tap on the reward button claims
 * the completed stage and moves on to the next.
 */
#include "progress/achievements/achievement_chain.h"

#include "engine/node.h"
#include "progress/achievements/achievement_chain_view.h"
#include "progress/achievements/achievement_mediator.h"

namespace progress {

// The mediator and the definition are set first because the stage lookup reads both, and the view
// is found before ListenToRow needs it.
void AchievementChain::Init(const AchievementChainInfoScriptable& info, AchievementMediator* mediator) {
  _mediator = mediator;
  _info = info;
  CreateAchievementStages();
  _view = engine::Ref<AchievementChainView>::FromThis(GetNode().GetComponent<AchievementChainView>());
  ListenToRow(true);
  // Stages are rebuilt without their flags, so one that was reached but not claimed earlier is
  // marked again here.
  if (AchievementStage* stage = MutableCurrentStage(); stage && IsAchievementComplited()) stage->isComplete = true;
}

void AchievementChain::OnDestroy() { ListenToRow(false); }

void AchievementChain::ListenToRow(bool subscribe) {
  AchievementChainView* view = _view.Get();
  if (!view || _listening == subscribe) return;
  _listening = subscribe;
  auto handler = engine::MakeDelegate(this, &AchievementChain::OnRewardButtonClicked);
  if (subscribe)
    view->RewardButtonClicked.Subscribe(handler);
  else
    view->RewardButtonClicked.Unsubscribe(handler);
}

// With resetForEveryStage, each stage starts where the previous one ended: steps of 5 and 10 pass
// (0, 5) and then (5, 15). Otherwise every stage counts from 0, giving (0, 5) and (0, 10).
void AchievementChain::CreateAchievementStages() {
  _stages.clear();
  std::int32_t start = 0;
  for (const AchievementChainInfoScriptable::Stages& stage : _info.stages) {
    if (_info.resetForEveryStage) {
      _stages.emplace_back(start, start + stage.numberOfSteps, stage.numberOfAwards);
      start += stage.numberOfSteps;
    } else {
      _stages.emplace_back(0, stage.numberOfSteps, stage.numberOfAwards);
    }
  }
}

std::int32_t AchievementChain::CurrentStageNumber() const {
  if (!_mediator) return 0;
  const auto& stages = _mediator->CurrentStages();
  auto found = stages.find(_info.Type);
  return found == stages.end() ? 0 : found->second;
}

const AchievementStage* AchievementChain::CurrentStage() const {
  const std::int32_t index = CurrentStageNumber();
  if (index < 0 || index >= static_cast<std::int32_t>(_stages.size())) return nullptr;
  return &_stages[static_cast<std::size_t>(index)];
}

AchievementStage* AchievementChain::MutableCurrentStage() { return const_cast<AchievementStage*>(CurrentStage()); }

std::int32_t AchievementChain::TotalCollected() const {
  if (!_mediator) return 0;
  const auto& counters = _mediator->TotalCollected();
  auto found = counters.find(_info.Type);
  return found == counters.end() ? 0 : found->second;
}

bool AchievementChain::IsAchievementComplited() const {
  const AchievementStage* stage = CurrentStage();
  if (!stage || !_mediator) return false;
  const auto& counters = _mediator->TotalCollected();
  // A missing entry is not treated as 0 here: without one, even a threshold of 0 is not reached.
  auto found = counters.find(_info.Type);
  return found != counters.end() && found->second >= stage->actualTarget;
}

void AchievementChain::OnStepDone(std::int32_t numberOfSteps) {
  // The counter goes up first, since UpdateProgress reads it back. This happens even while a
  // completed stage waits for its claim.
  OnUpdateTotalCollectedValue.Raise(_info.Type, numberOfSteps);
  UpdateProgress();
}

void AchievementChain::UpdateProgress() {
  const AchievementStage* stage = CurrentStage();
  if (!stage || stage->isComplete) return;
  if (AchievementChainView* view = _view.Get()) view->UpdateProgressBar();
  if (IsAchievementComplited()) Complete();
}

void AchievementChain::Complete() {
  AchievementStage* stage = MutableCurrentStage();
  if (!stage) return;
  stage->isComplete = true;
  AchievementComplited.Raise(_info.Type);
  if (AchievementChainView* view = _view.Get()) view->OnComplete();
}

void AchievementChain::OnRewardButtonClicked() {
  const AchievementStage* stage = CurrentStage();
  // A tap on a row whose stage is not complete (or that is finished) claims nothing.
  if (!stage || !stage->isComplete) return;
  // The award is raised before the index moves, so it carries the index of the stage being
  // claimed.
  RecieveAward.Raise(_info.Type, stage->NumberOfAwards, CurrentStageNumber());
  UpgradeStageNumber();
}

void AchievementChain::UpgradeStageNumber() {
  OnUpgradeStageNumber.Raise(_info.Type);
  // With 3 stages, claiming index 2 moves the index to 3 and ends the chain. The return matters
  // because the mediator removes the row.
  if (CurrentStageNumber() >= NumberOfStages()) {
    OnTotalComplete.Raise(this, _info.Type);
    return;
  }
  // Surplus steps may already complete the new stage; the button is refreshed afterwards so that
  // it shows that stage's state and amount.
  UpdateProgress();
  if (AchievementChainView* view = _view.Get()) view->UpdateRewardButton();
}

}  // namespace progress
