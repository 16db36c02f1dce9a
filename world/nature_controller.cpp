/*
 * Decides the weather from two sources, a timed random roll and the nature spell. When a magic
 * mediator exists, the first roll or the restored spell waits for its event; otherwise injection
 * rolls directly. Each roll assigns the weather, which raises the change event, and then arms the
 * timer for the next one. An active spell cancels that timer, and ending the spell arms it again.
 */
#include "world/nature_controller.h"

#include <utility>

#include "core/enum_info.h"
#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace world {

void NatureController::OnInjected() {
  magic_ = Container ? Container->TryResolve<collecting::IMagicMediator>() : nullptr;
  if (magic_) {
    magic_->OnActiveSpellsInvoked().Subscribe(engine::MakeDelegate(this, &NatureController::OnMagicSpellsInvoked));
    return;
  }
  engine::Log::Error(DayLightController::kNoMagic);
  SwitchWeather();
}

void NatureController::OnDispose() {
  if (magic_)
    magic_->OnActiveSpellsInvoked().Unsubscribe(engine::MakeDelegate(this, &NatureController::OnMagicSpellsInvoked));
  if (RuntimeTimer) RuntimeTimer->Cancel(RollTimer());
}

app::Weather NatureController::Weather() {
  // Zero means that no weather has been assigned yet, so a read can itself raise the event and arm
  // the timer.
  if (static_cast<int>(_weather) == 0) SwitchWeather();
  return _weather;
}

void NatureController::Weather(app::Weather value) {
  // Stored before the event, so handlers that read the weather get the new value.
  _weather = value;
  OnWeatherChanged.Raise();
}

bool NatureController::RollingEnabled() const {
  const app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  return state && state->RegularWeatherChangeEnabled;
}

void NatureController::SwitchWeather() {
  app::Weather rolled = app::Weather::Clear;
  if (RollingEnabled()) {
    const int draw = engine::Engine::Current().GetRandom().Range(0, kDrawRange);
    const int rainPercentage = ProjectSettingsDB ? ProjectSettingsDB->RainPercentage() : 0;
    // With a rain percentage of 30, draws 0 to 29 of the 99 possible give rain; 0 never rains and
    // 99 or more always does.
    rolled = draw < rainPercentage ? app::Weather::Rain : app::Weather::Clear;
  }
  Weather(rolled);
  // Armed even while regular changes are off, so a later roll notices when they are turned on.
  ArmRoll();
}

void NatureController::ArmRoll() {
  if (!RuntimeTimer || !ProjectSettingsDB) return;
  int low = ProjectSettingsDB->WeatherIntervalMin();
  int high = ProjectSettingsDB->WeatherIntervalMax();
  if (low > high) {
    if (!reversedReported_) {
      reversedReported_ = true;
      engine::Log::Warning("[NatureController] The weather interval " + std::to_string(low) + ".." +
                           std::to_string(high) + " is reversed; it is taken the other way round");
    }
    std::swap(low, high);
  }
  // The upper bound is exclusive: 60 and 120 give 60 to 119 seconds.
  const int seconds = engine::Engine::Current().GetRandom().Range(low, high);
  RuntimeTimer->Invoke(RollTimer(), static_cast<float>(seconds));
}

void NatureController::SwitchWeatherToOpposite() {
  Weather(Weather() == app::Weather::Clear ? app::Weather::Rain : app::Weather::Clear);
}

bool NatureController::ValidNature(app::LightCycle lightCycle, app::Weather weather) {
  if (!DayLightController) return false;
  if (static_cast<int>(lightCycle & DayLightController->LightCycle()) == 0) return false;
  return static_cast<int>(weather & Weather()) != 0;
}

void NatureController::CastSpell(collecting::SpellEffect& appliedEffect) {
  SwitchWeatherToOpposite();
  appliedEffect =
      Weather() == app::Weather::Clear ? collecting::SpellEffect::ClearWeather : collecting::SpellEffect::RainyWeather;
  // Cancelled after the flip, because reading a weather not yet rolled arms the timer.
  if (RuntimeTimer) RuntimeTimer->Cancel(RollTimer());
}

void NatureController::DisableSpell() {
  // Undoes the spell by flipping again, which relies on the weather having stayed as the spell set
  // it.
  SwitchWeatherToOpposite();
  ArmRoll();
}

void NatureController::InvokeSpell(collecting::SpellEffect spellEffect) {
  // Assigns without reading, so no roll is triggered; an effect other than ClearWeather gives
  // rain.
  Weather(spellEffect == collecting::SpellEffect::ClearWeather ? app::Weather::Clear : app::Weather::Rain);
  engine::Log::Info(core::EnumToString(spellEffect) + "magic effect was invoked");
  // A roll timer armed by an earlier read would undo the restored spell while it is still active.
  if (RuntimeTimer) RuntimeTimer->Cancel(RollTimer());
}

void NatureController::OnMagicSpellsInvoked(
    const std::map<collecting::SpellType, collecting::SpellEffect>& activeMagicEffects) {
  const auto it = activeMagicEffects.find(collecting::SpellType::NatureChange);
  const collecting::SpellEffect effect = it == activeMagicEffects.end() ? collecting::SpellEffect::Empty : it->second;
  if (effect != collecting::SpellEffect::Empty) {
    InvokeSpell(effect);
  } else {
    SwitchWeather();
  }
}

}  // namespace world
