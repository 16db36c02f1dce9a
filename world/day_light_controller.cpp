/*
 * Derives the current phase from the local hour, stores it through one setter that raises
 * OnLightCycleChanged, and arms a one-shot timer that repeats the computation at the next
 * boundary. A time spell takes over by setting a phase and cancelling that timer, so the clock has
 * no say until SetNextLightCycle runs again. The phase starts at zero, meaning not yet computed.
 */
#include "world/day_light_controller.h"

#include <cmath>

#include "core/enum_info.h"
#include "core/time_span.h"
#include "engine/delegate.h"
#include "engine/log.h"

namespace world {
namespace {

// The boundary hours in order, checked when the design data is read: the phase tests assume them.
void CheckHours(const app::ProjectSettingsDB& settings) {
  const int hours[] = {settings.MorningHour(), settings.AfternoonHour(), settings.EveningHour(), settings.NightHour()};
  bool valid = true;
  // Each hour must be strictly above the one before: 6/12/18/22 passes, 6/12/12/22 does not. A
  // failure only warns.
  for (int i = 0; i < 4; ++i) valid = valid && hours[i] >= 0 && hours[i] <= 23 && (i == 0 || hours[i - 1] < hours[i]);
  if (!valid)
    engine::Log::Warning("[DayLightController] The light cycle hours " + std::to_string(hours[0]) + "/" +
                         std::to_string(hours[1]) + "/" + std::to_string(hours[2]) + "/" + std::to_string(hours[3]) +
                         " are not increasing hours of 0-23; the phases are tested as given");
}

}  // namespace

void DayLightController::OnInjected() {
  if (ProjectSettingsDB) CheckHours(*ProjectSettingsDB);
  magic_ = Container ? Container->TryResolve<collecting::IMagicMediator>() : nullptr;
  // With a mediator no phase is computed here; that waits for its first report or the first read.
  if (magic_) {
    magic_->OnActiveSpellsInvoked().Subscribe(engine::MakeDelegate(this, &DayLightController::OnMagicSpellsInvoked));
    return;
  }
  engine::Log::Error(kNoMagic);
  SetNextLightCycle();
}

void DayLightController::OnDispose() {
  if (magic_)
    magic_->OnActiveSpellsInvoked().Unsubscribe(engine::MakeDelegate(this, &DayLightController::OnMagicSpellsInvoked));
  if (RuntimeTimer) RuntimeTimer->Cancel(NextCycleTimer());
}

app::LightCycle DayLightController::LightCycle() {
  // If the settings or the clock are missing the phase stays zero, so the next read tries again.
  // Otherwise this first read raises OnLightCycleChanged before it returns.
  if (static_cast<int>(_lCycle) == 0) SetNextLightCycle();
  return _lCycle;
}

void DayLightController::LightCycle(app::LightCycle value) {
  _lCycle = value;
  OnLightCycleChanged.Raise();
}

void DayLightController::SetNextLightCycle() {
  if (!ProjectSettingsDB || !LocalTimeProvider) {
    engine::Log::Error("[DayLightController] No settings or local clock; the light cycle stays as it is");
    return;
  }
  const core::DateTime now = LocalTimeProvider->GetLocalTime();
  const core::DateTime today = now.Date();
  const int h = now.Hour();
  const int morning = ProjectSettingsDB->MorningHour();
  const int afternoon = ProjectSettingsDB->AfternoonHour();
  const int evening = ProjectSettingsDB->EveningHour();
  const int night = ProjectSettingsDB->NightHour();
  app::LightCycle phase;
  core::DateTime next;
  if (morning <= h && h < afternoon) {
    phase = app::LightCycle::Morning;
    next = today.AddHours(afternoon);
  } else if (afternoon <= h && h < evening) {
    phase = app::LightCycle::Afternoon;
    next = today.AddHours(evening);
  } else if (evening <= h && h < night) {
    phase = app::LightCycle::Evening;
    next = today.AddHours(night);
  } else {
    // Night spans midnight, so the next morning may be today or tomorrow. With hours 6/12/18/22,
    // 02:00 aims at 06:00 today, 14400 s away, and 23:30 at 06:00 tomorrow, 23400 s away.
    phase = app::LightCycle::Night;
    next = h < morning ? today.AddHours(morning) : today.AddDays(1).AddHours(morning);
  }
  LightCycle(phase);
  const auto delay = static_cast<float>(std::trunc((next - now).TotalSeconds()));
  if (!RuntimeTimer) return;
  // Replaces a pending call, since spells and reads also lead here, not just the timer.
  RuntimeTimer->Cancel(NextCycleTimer());
  RuntimeTimer->Invoke(NextCycleTimer(), delay);
}

bool DayLightController::IsLightNow() {
  const app::LightCycle phase = LightCycle();
  return phase == app::LightCycle::Morning || phase == app::LightCycle::Afternoon;
}

void DayLightController::InvertTimeOfTheDay() {
  const auto bits = static_cast<std::int32_t>(LightCycle());
  // The shift relies on the enum's numeric values: two places left from a light phase, two right
  // from a dark one. Renumbering the phases would break it.
  LightCycle(static_cast<app::LightCycle>(IsLightNow() ? bits << 2 : bits >> 2));
}

void DayLightController::ForceNextLightCycle() {
  switch (LightCycle()) {
    case app::LightCycle::Morning: LightCycle(app::LightCycle::Afternoon); break;
    case app::LightCycle::Afternoon: LightCycle(app::LightCycle::Evening); break;
    case app::LightCycle::Evening: LightCycle(app::LightCycle::Night); break;
    default: LightCycle(app::LightCycle::Morning); break;
  }
}

void DayLightController::SetLichtCycle(app::LightCycle lightCycle) { LightCycle(lightCycle); }

void DayLightController::CastSpell(collecting::SpellEffect& appliedEffect) {
  InvertTimeOfTheDay();
  // Read after the inversion, so the effect names the state the spell produced, not the one it was
  // cast in.
  appliedEffect = IsLightNow() ? collecting::SpellEffect::LightDayTime : collecting::SpellEffect::DarkDayTime;
  // Comes last because the inversion's read of an uncomputed phase arms the timer.
  if (RuntimeTimer) RuntimeTimer->Cancel(NextCycleTimer());
}

void DayLightController::DisableSpell() {
  InvertTimeOfTheDay();
  // The clock may have passed a boundary during the spell, so the phase is recomputed and the
  // timer armed again.
  SetNextLightCycle();
}

void DayLightController::InvokeSpell(collecting::SpellEffect spellEffect) {
  // Sets a fixed phase instead of inverting, so repeated reports of the same active spell do not
  // flip it back.
  LightCycle(spellEffect == collecting::SpellEffect::LightDayTime ? app::LightCycle::Afternoon : app::LightCycle::Night);
  engine::Log::Info(core::EnumToString(spellEffect) + "magic effect was invoked");
  // A boundary timer armed by an earlier read would undo the restored spell while it is still active.
  if (RuntimeTimer) RuntimeTimer->Cancel(NextCycleTimer());
}

void DayLightController::OnMagicSpellsInvoked(
    const std::map<collecting::SpellType, collecting::SpellEffect>& activeMagicEffects) {
  const auto it = activeMagicEffects.find(collecting::SpellType::TimeChange);
  const collecting::SpellEffect effect = it == activeMagicEffects.end() ? collecting::SpellEffect::Empty : it->second;
  if (effect != collecting::SpellEffect::Empty) {
    InvokeSpell(effect);
  } else {
    SetNextLightCycle();
  }
}

}  // namespace world
