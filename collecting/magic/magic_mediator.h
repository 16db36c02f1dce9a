#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/definitions/magic_db.h"
#include "app/models/currency_model.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "collecting/magic/magic_view.h"
#include "collecting/magic/spell_data.h"
#include "collecting/magic/spell_factory.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "core/time_span.h"
#include "domain/collecting/i_magic_mediator.h"
#include "domain/collecting/i_spell.h"
#include "domain/collecting/i_spell_events.h"
#include "domain/collecting/spell_active.h"
#include "domain/ui/i_allert_helper.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/gui_controls_manager.h"
#include "ui/i_dialogue_mediator.h"
#include "ui/i_hud_mediator.h"
#include "world/video_camera.h"

namespace world {
class IMapMediator;
}

namespace collecting {

// The four spells' state machine: a tap on the HUD's magic panel (after a first-use message) plays the
// spell's video, then the target applies the effect, which lasts the designed time, is undone and cools down
// before the spell can be cast again; the cooldown can be skipped for hard currency. The last cast of each
// spell is kept in the game state, so that a restart resumes it. The states change only on the panel's
// per-frame tick. Container singleton; main thread.
class MagicMediator : public core::di::Injectable,
                      public core::di::IDependent,
                      public IMagicMediator,
                      public ISpellEvents {
 public:
  std::shared_ptr<ui::IHudMediator> HudMediator;
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::MagicDB> MagicDB;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  engine::Ref<world::VideoCamera> VideoCamera;
  std::shared_ptr<ui::GuiControlsManager> GuiControlsManager;
  std::shared_ptr<ui::IDialogueMediator> DialogMediator;
  std::shared_ptr<collecting::SpellFactory> SpellFactory;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<ui::IAllertHelper> AllertHelper;
  // The map and the phone may not exist: looked up when needed.
  std::shared_ptr<core::di::Container> Container;

  MagicMediator() = default;
  MagicMediator(const MagicMediator&) = delete;
  MagicMediator& operator=(const MagicMediator&) = delete;
  ~MagicMediator() override;

  void OnInjected() override;

  engine::Event<const std::map<SpellType, SpellEffect>&>& OnActiveSpellsInvoked() override {
    return onActiveSpellsInvoked_;
  }
  engine::Event<>& OnTeleportAnimationStarted() override { return onTeleportAnimationStarted_; }
  // A spell's effect was applied; a spell's cooldown is over.
  engine::Event<SpellType>& OnSpellCast() override { return onSpellCast_; }
  engine::Event<SpellType>& OnSpellCooldown() override { return onSpellCooldown_; }
  float TeleportCoolDownValue() override;
  void DEBUG_SkipCoolDown() override;

  // The HUD's magic panel; null before the HUD is built.
  collecting::MagicView* MagicView() const;

  void OnViewLoaded();
  void OnSpellButtonClick(SpellType type);
  void OnSkipCoolDownClick(SpellType type);
  void HandleSpellsStates();
  void OnGuiStateUpdate(ui::GuiControlID id, bool state);
  void OnDialogueViewed();
  void OnVideoFinished();
  void OnTeleportInvoked();

  // For the tests and the cheat panel: the state of a spell, null for a value that is no spell.
  const SpellData* Data(SpellType type) const;
  bool ActivationPending() const { return activationPending_; }
  int GetSkipCoolDownPrice(SpellType type) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void InitGuiButtons();
  void InitSpells();
  void UpdateSkipCoolDownState(SpellType type, bool isActive);
  void UpdateTimerView(SpellType type);
  void InvokeActiveSpells();
  SpellState DefineStateByStartTime(core::DateTime start, const app::MagicDef& def);
  bool IsFirstTime(SpellType type) const;
  void ShowDialogueFirst(SpellType type);
  void StartSpellActivation(SpellType type);
  void SkipCoolDownForHard(SpellType type, int price);
  bool IsTimerFinished(const SpellData& data);
  void ApplyMagicEffect(SpellType type, bool isActive);
  void SetSpellStateTo(SpellType type, SpellState state);
  float CalculateFillerValue(const SpellData& data);
  core::TimeSpan CalculateTimeLeft(const SpellData& data);
  void SaveSpellAsActive(SpellType type, SpellEffect effect);
  bool IsTeleportUnlocked() const;
  bool CanCast(SpellType type) const;
  core::DateTime Now() const;
  double SecondsSince(core::DateTime start) const;

  engine::Event<const std::map<SpellType, SpellEffect>&> onActiveSpellsInvoked_;
  engine::Event<> onTeleportAnimationStarted_;
  engine::Event<SpellType> onSpellCast_;
  engine::Event<SpellType> onSpellCooldown_;
  app::GameState::List<SpellActive>* _activeSpells = nullptr;
  SpellType _currentSpell = SpellType::NatureChange;
  std::map<SpellType, SpellData> _spellDatas;
  std::map<SpellType, ISpell*> _spellControllers;
  std::shared_ptr<world::IMapMediator> map_;
  engine::Ref<collecting::MagicView> view_;
  engine::Ref<world::VideoCamera> listenedCamera_;
  bool viewLoaded_ = false;
  bool dialogueListened_ = false;
  // From the first-use message or the start of an activation until its video ends: other taps are ignored.
  bool activationPending_ = false;
  // A confirmation that outlives the mediator finds this expired.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace collecting
