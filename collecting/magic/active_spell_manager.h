#pragma once

#include <cstdint>
#include <memory>

#include "app/models/currency_model.h"
#include "app/time/current_time_provider.h"
#include "collecting/magic/magic_model.h"
#include "collecting/magic/spell_agregator.h"
#include "core/di/injectable.h"
#include "domain/collecting/spell_active.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/i_dialogue_mediator.h"
#include "world/video_camera.h"

namespace collecting {

// The older spell panel's controller: a cast shows the first-use message, plays the spell's video and
// records the cast in the shared list. It applies no effect to the world and keeps no state machine; the
// timers work out every frame whether their spell runs. Container singleton; main thread.
class ActiveSpellManager : public core::di::Injectable, public core::di::IDependent {
 public:
  engine::Event<bool> OnFamiliarMagicEffect;
  // A spell was cast; the timers take their spell's record.
  engine::Event<const SpellAgregator&> UpdateView;
  // A spell's video starts.
  engine::Event<SpellType> OnSpellCast;
  // A cooldown was skipped.
  engine::Event<SpellType> OnSpellCooldown;

  bool IsActiveFamiliarEffect = false;
  bool IsActiveTimeChangeEffect = false;
  bool IsActiveRainEffect = false;

  engine::Ref<world::VideoCamera> VideoCamera;
  std::shared_ptr<ui::IDialogueMediator> DialogMediator;
  std::shared_ptr<collecting::MagicModel> MagicModel;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;

  ActiveSpellManager() = default;
  ActiveSpellManager(const ActiveSpellManager&) = delete;
  ActiveSpellManager& operator=(const ActiveSpellManager&) = delete;
  ~ActiveSpellManager() override;

  void OnInjected() override { CheckActiveSpells(); }
  void OnDispose() override;

  void ActivateMagic(SpellType type);
  SpellAgregator GetSpellAgregatorByType(SpellType type) const;
  // Ends the spell for the hard-currency price of the time left. No button calls it; it ends nothing when
  // the balance is short, rather than granting what was not paid for.
  bool SkipCooldown(const SpellAgregator& agregator);
  void TryActivatelFamiliarMagicEffect(bool state);
  void DeactivateFamilarEffect() { TryActivatelFamiliarMagicEffect(false); }
  // The last saved cast still running or cooling down becomes the current one.
  void CheckActiveSpells();
  void TryActivateMagicAfterSleep(const SpellActive&) {}
  void TryStartMagicAction(double) {}
  void TryActivateRain(bool) {}
  void StartDeactivatingTimer(float) {}
  void DeactivateRainEffect() {}

  const std::shared_ptr<SpellActive>& SpellState() const { return _spellState; }
  SpellType CurrentSpellType() const { return _currentSpellType; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnDialogueViewed();
  void PlayEffect();
  void OnVideoFinished();
  core::DateTime Now() const;

  std::shared_ptr<SpellActive> _spellState;
  SpellType _currentSpellType = SpellType::NatureChange;
  engine::Ref<world::VideoCamera> _listenedCamera;
  bool _dialogueListened = false;
};

}  // namespace collecting
