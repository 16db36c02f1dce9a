#pragma once

#include <map>
#include <memory>

#include "app/definitions/project_settings_db.h"
#include "domain/app/collectible_flags.h"
#include "app/state/save_controller.h"
#include "app/time/runtime_timer.h"
#include "domain/collecting/i_magic_mediator.h"
#include "domain/collecting/i_spell.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "world/day_light_controller.h"

namespace world {

// The weather, clear or rain: rolled at start and again after a random interval (rain only once the game
// state's regular weather changes are on), flipped by the nature spell while it is active, and raised with
// OnWeatherChanged on every assignment. ValidNature matches design masks of light phase and weather against
// the present. Container singleton.
class NatureController : public core::di::Injectable, public core::di::IDependent, public collecting::ISpell {
 public:
  // Draws are uniform over 0..98.
  static constexpr int kDrawRange = 99;

  engine::Event<> OnWeatherChanged;

  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDB;
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<world::DayLightController> DayLightController;
  // The spell system is looked for through the container: it may not exist.
  std::shared_ptr<core::di::Container> Container;

  NatureController() = default;
  NatureController(const NatureController&) = delete;
  NatureController& operator=(const NatureController&) = delete;

  void OnInjected() override;
  void OnDispose() override;

  // The current weather; the first read rolls it (and arms the timer).
  app::Weather Weather();
  void Weather(app::Weather value);
  void SwitchWeather();
  void SwitchWeatherToOpposite();
  // The light phase has a bit in `lightCycle` and the weather one in `weather`; the weather is not read when
  // the phase misses.
  bool ValidNature(app::LightCycle lightCycle, app::Weather weather);

  void CastSpell(collecting::SpellEffect& appliedEffect) override;
  void DisableSpell() override;
  void InvokeSpell(collecting::SpellEffect spellEffect) override;
  void OnMagicSpellsInvoked(const std::map<collecting::SpellType, collecting::SpellEffect>& activeMagicEffects);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("RuntimeTimer", RuntimeTimer);
    d("ProjectSettingsDB", ProjectSettingsDB);
    d("SaveController", SaveController);
    d("DayLightController", DayLightController);
    d("Container", Container);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  engine::Delegate<void()> RollTimer() { return engine::MakeDelegate(this, &NatureController::SwitchWeather); }
  void ArmRoll();
  bool RollingEnabled() const;

  app::Weather _weather{};
  std::shared_ptr<collecting::IMagicMediator> magic_;
  bool reversedReported_ = false;
};

}  // namespace world
