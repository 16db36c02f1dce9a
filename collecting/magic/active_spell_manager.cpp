/*
 * Carries a spell from its activation to its recorded start and lets the player buy off the time
 * left. ActivateMagic may show a conversation first, PlayEffect starts the video and announces the
 * cast, and OnVideoFinished has the model start the spell and raises UpdateView. These callbacks
 * take no arguments, so _currentSpellType carries the spell between the steps. The dialogue and
 * camera handlers are attached only while their step is awaited, and OnDispose drops whichever is
 * still attached.
 */
#include "collecting/magic/active_spell_manager.h"

#include "app/definitions/project_settings_db.h"
#include "engine/log.h"

namespace collecting {

void ActiveSpellManager::DeclareDependencies(core::di::DependencySink& d) {
  d("VideoCamera", VideoCamera);
  d("DialogMediator", DialogMediator);
  d("MagicModel", MagicModel);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("CurrencyModel", CurrencyModel);
  core::di::Injectable::DeclareDependencies(d);
}

ActiveSpellManager::~ActiveSpellManager() { OnDispose(); }

core::DateTime ActiveSpellManager::Now() const {
  return CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DateTime();
}

void ActiveSpellManager::OnDispose() {
  // The handler is removed from the camera it was added to, which is remembered apart from
  // VideoCamera. Clearing both records makes a repeated call harmless, as when the destructor
  // follows an earlier dispose.
  if (world::VideoCamera* camera = _listenedCamera.Get())
    camera->VideoFinished -= engine::MakeDelegate(this, &ActiveSpellManager::OnVideoFinished);
  _listenedCamera = {};
  if (_dialogueListened && DialogMediator)
    DialogMediator->ContinueButtonClicked() -= engine::MakeDelegate(this, &ActiveSpellManager::OnDialogueViewed);
  _dialogueListened = false;
}

// Picks up a spell whose effect or recharge is still running. If several are, the last in the list
// becomes the current one; if none is, the fields stay as they were.
void ActiveSpellManager::CheckActiveSpells() {
  const auto* spells = MagicModel ? MagicModel->GetSpellList() : nullptr;
  if (!spells) return;
  for (const auto& spell : *spells) {
    const app::MagicDef* def = spell ? MagicModel->GetMagicDbParams(spell->SpellType) : nullptr;
    if (!def) continue;
    // With 30 s of effect and 60 s of recharge, a spell begun 50 s ago has 40 left and is taken;
    // one begun 90 s ago has 0 and is skipped.
    const double left = def->TimeRechage + def->TimeActions - (Now() - spell->SpellStart).TotalSeconds();
    if (left <= 0.0) continue;
    _spellState = spell;
    _currentSpellType = spell->SpellType;
  }
}

void ActiveSpellManager::ActivateMagic(SpellType type) {
  _currentSpellType = type;
  const app::MagicDef* def = MagicModel ? MagicModel->GetMagicDbParams(type) : nullptr;
  if (!def) {
    engine::Log::Error("[ActiveSpellManager] No definition for " + core::EnumToString(type));
    return;
  }
  // The conversation appears only on the spell's first use and only if the definition has one. The
  // effect then waits for the continue button.
  if (MagicModel->IsFirstTimeMagic(type) && DialogMediator && !def->Conversation.empty()) {
    // The flag prevents a second subscription when a spell is activated again before the button is
    // pressed; two would play the effect twice.
    if (!_dialogueListened)
      DialogMediator->ContinueButtonClicked() += engine::MakeDelegate(this, &ActiveSpellManager::OnDialogueViewed);
    _dialogueListened = true;
    DialogMediator->ShowMessage(def->NativePlayer, def->Conversation, false, true);
    return;
  }
  PlayEffect();
}

void ActiveSpellManager::OnDialogueViewed() {
  // Unsubscribing makes this a single response, so a later press of the button does not replay the
  // spell.
  if (DialogMediator)
    DialogMediator->ContinueButtonClicked() -= engine::MakeDelegate(this, &ActiveSpellManager::OnDialogueViewed);
  _dialogueListened = false;
  PlayEffect();
}

void ActiveSpellManager::PlayEffect() {
  world::VideoCamera* camera = VideoCamera.Get();
  // The handler is attached before the video starts, so its end cannot be missed, and only if none
  // is attached yet.
  if (camera && !_listenedCamera) {
    camera->VideoFinished += engine::MakeDelegate(this, &ActiveSpellManager::OnVideoFinished);
    _listenedCamera = VideoCamera;
  }
  if (camera) camera->PlayVideoByName(MagicModel->GetMagicVideo(_currentSpellType), false);
  // This goes out as the video starts, before StartTimeMagic is called, so listeners cannot count
  // on the model having this cast yet.
  OnSpellCast.Raise(_currentSpellType);
  // Without a player no video ends: the cast is recorded at once.
  if (!camera) OnVideoFinished();
}

void ActiveSpellManager::OnVideoFinished() {
  if (world::VideoCamera* camera = _listenedCamera.Get())
    camera->VideoFinished -= engine::MakeDelegate(this, &ActiveSpellManager::OnVideoFinished);
  // Cleared so that the next PlayEffect subscribes again.
  _listenedCamera = {};
  if (!MagicModel) return;
  // The model is asked to start the spell only now, after the video, not when the player activates
  // it.
  _spellState = MagicModel->StartTimeMagic(_currentSpellType);
  const app::MagicDef* def = MagicModel->GetMagicDbParams(_currentSpellType);
  SpellAgregator agregator{_spellState, def ? def->TimeActions : 0, def ? def->TimeRechage : 0};
  UpdateView.Raise(agregator);
}

// The spell's state and its durations are filled in separately: without a definition the durations
// keep their defaults, and without a model the result is a default one.
SpellAgregator ActiveSpellManager::GetSpellAgregatorByType(SpellType type) const {
  SpellAgregator agregator;
  if (!MagicModel) return agregator;
  agregator.SpellData = MagicModel->GetSpellState(type);
  if (const app::MagicDef* def = MagicModel->GetMagicDbParams(type)) {
    agregator.MagicEffectValue = def->TimeActions;
    agregator.CoolDownValue = def->TimeRechage;
  }
  return agregator;
}

bool ActiveSpellManager::SkipCooldown(const SpellAgregator& agregator) {
  if (!agregator.SpellData || !CurrencyModel) return false;
  // This is the sum from CheckActiveSpells with its terms reordered: begun 50 s ago, 30 s of
  // effect and 60 s of recharge give -50 + 30 + 60 = 40.
  const double left = (agregator.SpellData->SpellStart - Now()).TotalSeconds() + agregator.MagicEffectValue +
                      agregator.CoolDownValue;
  if (left <= 0.0) return false;
  // The cast drops the fraction, so 40.7 s left is priced as 40.
  const std::int32_t price = app::ProjectSettingsDB::GetHardCountBySeconds(static_cast<std::int32_t>(left));
  if (CurrencyModel->GetCurrentCurrency(app::CurrencyType::Hard) < price) return false;
  CurrencyModel->SpendCurrency(price, app::CurrencyType::Hard);
  // The earliest possible start makes the time left come out negative, so both calculations treat
  // the spell as finished. The const reference does not prevent this, since SpellData points to
  // the state.
  agregator.SpellData->SpellStart = core::DateTime::MinValue();
  OnSpellCooldown.Raise(_currentSpellType);
  return true;
}

void ActiveSpellManager::TryActivatelFamiliarMagicEffect(bool state) {
  // A call made while another spell is current changes nothing, even with false. Otherwise the
  // flag is set before the event, so listeners read the new value.
  if (_currentSpellType != SpellType::FamiliarShow) return;
  IsActiveFamiliarEffect = state;
  OnFamiliarMagicEffect.Raise(state);
}

}  // namespace collecting
