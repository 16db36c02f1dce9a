/*
 * Draws one achievement row from its chain and passes taps on the reward button on as
 * RewardButtonClicked. Everything shown is read from the chain's current stage and counter at the
 * moment of the call, so the chain has to call back here after each change.
 */
#include "progress/achievements/achievement_chain_view.h"

#include <algorithm>
#include <string>

#include "collecting/atlas_sprite.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "progress/achievements/achievement_chain.h"
#include "ui/localize.h"

namespace progress {

void AchievementChainView::DeclareFields(engine::FieldSink& f) {
  f("taskName", taskName);
  f("taskIcon", taskIcon);
  f("progressText", progressText);
  f("numberOfRewardsText", numberOfRewardsText);
  f("progressBar", progressBar);
  f("rewardButton", rewardButton);
  f("_achievementChain", _achievementChain);
  engine::Behaviour::DeclareFields(f);
}

void AchievementChainView::OnDestroy() { Listen(false); }

void AchievementChainView::Listen(bool subscribe) {
  // The flag keeps the tap handler subscribed at most once, and makes OnDestroy harmless on a row
  // that was not initialised.
  if (_listening == subscribe) return;
  _listening = subscribe;
  const engine::EventWiring wire(subscribe);
  if (auto* button = rewardButton.Get()) wire(button->onClick, engine::MakeDelegate(this, &AchievementChainView::OnRewardTap));
}

// Expects a chain whose own Init has run, because both updates below read its current stage and
// completion flag.
void AchievementChainView::Init(const AchievementChainInfoScriptable& info, AchievementChain* achievementChain,
                                const app::AtlasHolder* atlasHolder) {
  _achievementChain = engine::Ref<AchievementChain>::FromThis(achievementChain);
  if (auto* title = taskName.Get()) title->SetText(ui::Localize(info.task));
  collecting::ShowAtlasSprite(taskIcon.Get(), atlasHolder, info._achievementIcon);
  UpdateProgressBar();
  UpdateRewardButton();
  Listen(true);
}

void AchievementChainView::UpdateProgressBar() {
  const AchievementChain* chain = _achievementChain.Get();
  const AchievementStage* stage = chain ? chain->CurrentStage() : nullptr;
  if (!stage) return;
  // For a start value of 5, a target of 10 and a counter of 12, the text is "7/10" and the bar
  // 0.7; a counter of 18 is capped at "10/10" and 1.
  const std::int32_t current = chain->TotalCollected() - stage->actualStartValue;
  const std::int32_t target = stage->target;
  if (auto* text = progressText.Get())
    text->SetText(std::to_string(std::min(current, target)) + "/" + std::to_string(target));
  // A target of 0 or less gives an empty bar and avoids the division.
  if (auto* bar = progressBar.Get())
    bar->SetValue(target <= 0 ? 0.f : std::min(static_cast<float>(current) / static_cast<float>(target), 1.f));
}

void AchievementChainView::UpdateRewardButton() {
  const AchievementChain* chain = _achievementChain.Get();
  const AchievementStage* stage = chain ? chain->CurrentStage() : nullptr;
  // Without a current stage the button is hidden, while the amount text keeps its last value.
  if (auto* button = rewardButton.Get()) button->GetNode().SetActive(stage && stage->isComplete);
  if (auto* amount = numberOfRewardsText.Get(); amount && stage) amount->SetText(std::to_string(stage->NumberOfAwards));
}

// Only the button changes: the amount was already written when the stage became current, by Init
// or UpdateRewardButton.
void AchievementChainView::OnComplete() {
  if (auto* button = rewardButton.Get()) button->GetNode().SetActive(true);
}

}  // namespace progress
