#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/models/currency_model.h"
#include "app/time/current_time_provider.h"
#include "core/date_time.h"
#include "core/di/scene_object.h"
#include "domain/progress/quest.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "progress/quests_model.h"
#include "toolkit/ui/widget_wrappers.h"
#include "ui/alerts/allert_helper.h"

namespace ui {

// The countdown of a waiting quest in the quest log: a slider from the wait's start to its end, the time
// left and the hard-currency price of skipping the rest, on the game clock. It runs while active and
// freezes at its end state until built again.
class QuestCoolDownView : public core::di::SceneObject {
 public:
  engine::Ref<toolkit::UILabelWrapper> _priceUnlock;
  engine::Ref<toolkit::UILabelWrapper> _timeLeft;
  engine::Ref<engine::ui::Slider> _unlockProgress;
  engine::Ref<engine::ui::Button> _skipCooldownButton;

  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<progress::QuestsModel> QuestsModel;
  std::shared_ptr<ui::AllertHelper> AllertHelper;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;

  // Starts the countdown of the quest's wait; the skip button shows only for a wait of some length.
  void BuildCoolDown(std::shared_ptr<progress::IQuest> quest);
  // The skip button: the bank alert when the balance is short, else the confirmation whose yes pays.
  void SkipCoolDown();
  // Pays for the rest of the wait and ends it. The price is taken anew from the seconds left now; nothing
  // happens when the wait is over, the quest has left the log or the balance is short (then the bank alert).
  void SpendHard();

  bool Ended() const { return _endProgress; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // What a confirmed skip needs, copied when the confirmation opens: the entry may be rebuilt (and this
  // view destroyed) while the dialog is up.
  struct SkipOrder {
    std::string questId;
    core::DateTime start;
    core::DateTime target;
    std::shared_ptr<app::ICurrentTimeProvider> clock;
    std::shared_ptr<progress::QuestsModel> quests;
    std::shared_ptr<ui::AllertHelper> alerts;
    std::shared_ptr<app::CurrencyModel> wallet;
    void Pay() const;
  };

  SkipOrder Order() const;
  void Refresh();
  // Whole seconds from now to the target, the fraction dropped.
  static std::int32_t SecondsLeft(core::DateTime now, core::DateTime target);

  core::DateTime _questStart;
  core::DateTime _targetTime;
  bool _endProgress = true;
  std::shared_ptr<progress::IQuest> _quest;
  bool listening_ = false;
};

}  // namespace ui
