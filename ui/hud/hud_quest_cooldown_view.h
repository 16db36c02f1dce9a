#pragma once

#include <memory>

#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "domain/progress/quest.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/slider.h"
#include "toolkit/ui/widget_wrappers.h"

namespace ui {

// The HUD's waiting-quest countdown: a bar from the wait's start to its end and the time left, on the game
// clock. It works only while active, and stops once the wait is over.
class HUDQuestCooldownView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Slider> _questProgressBar;
  engine::Ref<toolkit::UILabelWrapper> _questTimeLeft;

  // The wait is over (once per Reset).
  engine::Event<> HudQuestProgressFinished;

  void SetClock(std::shared_ptr<app::ICurrentTimeProvider> clock) { _currentTimeProvider = std::move(clock); }
  void Reset(const progress::IQuest& quest);
  bool Ended() const { return _endProgress; }

 protected:
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void End();

  std::shared_ptr<app::ICurrentTimeProvider> _currentTimeProvider;
  core::DateTime _targetTime;
  core::DateTime _questStart;
  bool _endProgress = true;
};

}  // namespace ui
