/*
 * Turns a quest's wait into a bar and a time label. Reset fixes the start and target times, Update
 * measures the clock against them, and End fills the bar and clears the label. _endProgress gates
 * Update and begins as true, so nothing moves before the first Reset.
 */
#include "ui/hud/hud_quest_cooldown_view.h"

#include <cmath>

#include "app/scenes/time_to_string_converter.h"
#include "core/time_span.h"
#include "engine/field_binder.h"

namespace ui {

void HUDQuestCooldownView::DeclareFields(engine::FieldSink& f) {
  f("_questProgressBar", _questProgressBar);
  f("_questTimeLeft", _questTimeLeft);
  engine::Behaviour::DeclareFields(f);
}

void HUDQuestCooldownView::Reset(const progress::IQuest& quest) {
  _endProgress = false;
  const auto& cooldown = quest.GetCooldownParam();
  // Without cooldown data both times are equal, so End runs, and its event fires, before Reset
  // returns.
  _questStart = cooldown ? cooldown->TimeQuestStart : core::DateTime();
  _targetTime = _questStart.AddSeconds(cooldown ? cooldown->SecondsToUnlock : 0);
  // A wait of no length has no bar to fill: it is over at once.
  if (_targetTime <= _questStart) End();
}

void HUDQuestCooldownView::End() {
  _endProgress = true;
  HudQuestProgressFinished.Raise();
  if (auto* bar = _questProgressBar.Get()) bar->SetValue(1.f);
  if (auto* text = _questTimeLeft.Get()) text->SetText("");
}

void HUDQuestCooldownView::Update() {
  if (_endProgress || !_currentTimeProvider) return;
  const core::DateTime now = _currentTimeProvider->CurrentTimeUtc();
  if (_targetTime <= now) {
    End();
    return;
  }
  const double passed = static_cast<double>((now - _questStart).Ticks());
  // Above zero here, because Reset has already ended a wait without length: 15 s into a 60 s wait
  // fills 0.25.
  const double whole = static_cast<double>((_targetTime - _questStart).Ticks());
  if (auto* bar = _questProgressBar.Get()) bar->SetValue(static_cast<float>(passed / whole));
  const auto left = static_cast<int>(std::trunc((_targetTime - now).TotalSeconds()));
  if (auto* text = _questTimeLeft.Get()) text->SetText(app::TimeToStringConverter::SecondsToString(left));
}

}  // namespace ui
