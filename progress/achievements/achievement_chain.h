#pragma once

#include <cstdint>
#include <vector>

#include "domain/progress/achievements_types.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "progress/achievements/achievement_stage.h"
#include "progress/achievements/achievements_db.h"

namespace progress {

class AchievementMediator;
class AchievementChainView;

// One achievement chain on its row of the achievements window: its stages from the definition, the current
// one from the saved stage index, completion from the kind's saved counter. The chain only raises what
// happened; the mediator keeps the counters and gives the rewards. A stage is claimed before the next one
// starts, even when the counter already reaches it.
class AchievementChain : public engine::Behaviour {
 public:
  // (type, award count, stage index): the current stage's reward was claimed.
  engine::Event<AchievementsTypes, std::int32_t, std::int32_t> RecieveAward;
  // The current stage has just been completed.
  engine::Event<AchievementsTypes> AchievementComplited;
  // The last stage's reward was claimed.
  engine::Event<AchievementChain*, AchievementsTypes> OnTotalComplete;
  // (type, steps): add them to the kind's counter.
  engine::Event<AchievementsTypes, std::int32_t> OnUpdateTotalCollectedValue;
  // Advance the kind's stage index by one.
  engine::Event<AchievementsTypes> OnUpgradeStageNumber;

  // Called once, after the mediator subscribed to the events: builds the stages, listens to the row's
  // reward button and marks the current stage complete when the counter reaches it (no event).
  void Init(const AchievementChainInfoScriptable& info, AchievementMediator* mediator);
  // A deed of the chain's kind happened this many times.
  void OnStepDone(std::int32_t numberOfSteps);
  void OnRewardButtonClicked();
  void Complete();
  // The kind has a counter entry that reaches the current stage's threshold.
  bool IsAchievementComplited() const;
  void CreateAchievementStages();

  AchievementsTypes Type() const { return _info.Type; }
  const AchievementChainInfoScriptable& Info() const { return _info; }
  std::int32_t NumberOfStages() const { return static_cast<std::int32_t>(_info.stages.size()); }
  // The saved stage index, 0 when absent.
  std::int32_t CurrentStageNumber() const;
  // None past the last stage.
  const AchievementStage* CurrentStage() const;
  // The kind's counter, 0 when absent.
  std::int32_t TotalCollected() const;

 protected:
  void OnDestroy() override;

 private:
  AchievementStage* MutableCurrentStage();
  void UpdateProgress();
  void UpgradeStageNumber();
  void ListenToRow(bool subscribe);

  AchievementMediator* _mediator = nullptr;
  AchievementChainInfoScriptable _info;
  std::vector<AchievementStage> _stages;
  engine::Ref<AchievementChainView> _view;
  bool _listening = false;
};

}  // namespace progress
