#pragma once

#include <map>
#include <memory>

#include "app/definitions/project_settings_db.h"
#include "domain/app/collectible_flags.h"
#include "app/time/local_time_provider.h"
#include "app/time/runtime_timer.h"
#include "domain/collecting/i_magic_mediator.h"
#include "domain/collecting/i_spell.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "engine/event.h"

namespace world {

// The four phases of the real day from the device's local clock (the boundary hours are design data): the
// current phase, computed on first read, re-armed on a one-shot timer at every boundary, and raised with
// OnLightCycleChanged on every assignment, also of the same value. The time spell inverts it while active.
// Container singleton.
class DayLightController : public core::di::Injectable, public core::di::IDependent, public collecting::ISpell {
 public:
  static constexpr const char* kNoMagic = "Magic mediator wasn't found. Active spell can't be checked.";

  engine::Event<> OnLightCycleChanged;

  std::shared_ptr<app::IRuntimeTimer> RuntimeTimer;
  std::shared_ptr<app::ProjectSettingsDB> ProjectSettingsDB;
  std::shared_ptr<app::ILocalTimeProvider> LocalTimeProvider;
  // The spell system is looked for through the container: it may not exist.
  std::shared_ptr<core::di::Container> Container;

  DayLightController() = default;
  DayLightController(const DayLightController&) = delete;
  DayLightController& operator=(const DayLightController&) = delete;

  void OnInjected() override;
  void OnDispose() override;

  // The current phase; the first read computes it (and arms the timer).
  app::LightCycle LightCycle();
  void LightCycle(app::LightCycle value);
  void SetNextLightCycle();
  bool IsLightNow();
  void InvertTimeOfTheDay();
  void ForceNextLightCycle();
  void SetLichtCycle(app::LightCycle lightCycle);

  void CastSpell(collecting::SpellEffect& appliedEffect) override;
  void DisableSpell() override;
  void InvokeSpell(collecting::SpellEffect spellEffect) override;
  void OnMagicSpellsInvoked(const std::map<collecting::SpellType, collecting::SpellEffect>& activeMagicEffects);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("RuntimeTimer", RuntimeTimer);
    d("ProjectSettingsDB", ProjectSettingsDB);
    d("LocalTimeProvider", LocalTimeProvider);
    d("Container", Container);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  engine::Delegate<void()> NextCycleTimer() { return engine::MakeDelegate(this, &DayLightController::SetNextLightCycle); }

  app::LightCycle _lCycle{};
  std::shared_ptr<collecting::IMagicMediator> magic_;
};

}  // namespace world
