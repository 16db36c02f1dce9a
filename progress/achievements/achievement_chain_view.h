#pragma once

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progress/achievements/achievements_db.h"

namespace progress {

class AchievementChain;

// The row of one achievement chain: its localised title and icon, the current stage's progress as text and
// bar, and the reward button with the stage's reward amount, shown only while the stage waits for its claim.
class AchievementChainView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> taskName;
  engine::Ref<engine::ui::Image> taskIcon;
  engine::Ref<engine::ui::Text> progressText;
  engine::Ref<engine::ui::Text> numberOfRewardsText;
  engine::Ref<engine::ui::Slider> progressBar;
  engine::Ref<engine::ui::Button> rewardButton;
  engine::Ref<AchievementChain> _achievementChain;

  // The reward button was tapped.
  engine::Event<> RewardButtonClicked;

  void Init(const AchievementChainInfoScriptable& info, AchievementChain* achievementChain,
            const app::AtlasHolder* atlasHolder);
  // "<min(current, target)>/<target>" and the bar's share, current counted from the stage's start.
  void UpdateProgressBar();
  void UpdateRewardButton();
  void OnComplete();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnDestroy() override;

 private:
  void Listen(bool subscribe);
  void OnRewardTap() { RewardButtonClicked.Raise(); }

  bool _listening = false;
};

}  // namespace progress
