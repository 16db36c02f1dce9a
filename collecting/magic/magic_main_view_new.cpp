/*
 * Opens and closes the row of spell timers through one toggle, CollapsSpellClick, shared by the
 * button, the background press and the timeout in Update. The toggle sets _showMagic and the
 * closing time that Update compares with the clock. OnStart connects the button and the
 * MagicControl switch, then hands saved spells to their timers; OnDestroy disconnects them. The
 * press listener is connected only while the book is being shown.
 */
#include "collecting/magic/magic_main_view_new.h"

#include "collecting/magic/active_spell_manager.h"
#include "collecting/magic/magic_timer_new.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"
#include "toolkit/audio/sound.h"
#include "toolkit/audio/sound_extensions.h"
#include "world/game_input_mediator.h"

namespace collecting {

void MagicMainViewNew::DeclareFields(engine::FieldSink& f) {
  f("_collapsSpells", _collapsSpells);
  f("_spells", _spells);
  f("_natureSpells", _natureSpells);
  f("_familiarSpells", _familiarSpells);
  f("_timeChangeSpells", _timeChangeSpells);
  f("SecToCollapseMagic", SecToCollapseMagic);
  core::di::SceneObject::DeclareFields(f);
}

void MagicMainViewNew::DeclareDependencies(core::di::DependencySink& d) {
  d("ActiveSpellManager", ActiveSpellManager);
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("Camera", Camera);
  d("GuiControlsManager", GuiControlsManager);
  d.As<world::GameInputMediator>("GameInputMediator", GameInputMediator);
  core::di::SceneObject::DeclareDependencies(d);
}

MagicMainViewNew::~MagicMainViewNew() = default;

// Without a clock this stays at the default time, so a deadline a few seconds after it is never
// reached and the book does not close by itself.
core::DateTime MagicMainViewNew::Now() const {
  return CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DateTime();
}

void MagicMainViewNew::OnStart() {
  _showMagic = false;
  // A second start would connect the click handler twice, and one click would then open and close
  // the book at once.
  if (_started) return;
  _started = true;
  if (auto* book = _collapsSpells.Get())
    book->onClick += engine::MakeDelegate(this, &MagicMainViewNew::CollapsSpellClick);
  if (GuiControlsManager) {
    SetMagicIconEnabled(GuiControlsManager->GetGuiControlState(ui::GuiControlID::MagicControl));
    GuiControlsManager->StateUpdated() += engine::MakeDelegate(this, &MagicMainViewNew::OnGuiModeChanged);
  }
  UpdateAfterSleep();
}

void MagicMainViewNew::OnDestroy() {
  // Done before the _started test because the press listener has its own flag, _pressesListened.
  ListenToPresses(false);
  if (!_started) return;
  if (auto* book = _collapsSpells.Get())
    book->onClick -= engine::MakeDelegate(this, &MagicMainViewNew::CollapsSpellClick);
  if (GuiControlsManager)
    GuiControlsManager->StateUpdated() -= engine::MakeDelegate(this, &MagicMainViewNew::OnGuiModeChanged);
}

void MagicMainViewNew::ListenToPresses(bool listen) {
  // The flag makes repeated calls harmless: the handler is never added twice or removed without
  // having been added.
  if (!GameInputMediator || _pressesListened == listen) return;
  _pressesListened = listen;
  if (listen)
    GameInputMediator->OnPressDown() += engine::MakeDelegate(this, &MagicMainViewNew::OnBackgroundClick);
  else
    GameInputMediator->OnPressDown() -= engine::MakeDelegate(this, &MagicMainViewNew::OnBackgroundClick);
}

void MagicMainViewNew::CollapsSpellClick() {
  engine::Node* row = _spells.Get();
  const bool open = row && row->ActiveSelf();
  ListenToPresses(!open);
  if (engine::Camera* camera = Camera.Get())
    toolkit::SoundExtensions::Play(toolkit::Sound::MagicCrystal, camera->GetNode().GetTransform());
  else
    toolkit::SoundExtensions::Play(toolkit::Sound::MagicCrystal);
  if (row) row->SetActive(!open);
  // Read back from the node, so without a row the book counts as closed and no timeout starts.
  _showMagic = row && row->ActiveSelf();
  if (_showMagic) ChangeCollapseTime();
}

void MagicMainViewNew::ChangeCollapseTime() {
  // With the default of 5 seconds, a book opened at 12:00:00 closes on the first Update at or
  // after 12:00:05, unless this is called again.
  _collapseMagicTime = Now() + core::TimeSpan::FromSeconds(SecToCollapseMagic);
}

void MagicMainViewNew::SetMagicIconEnabled(bool enabled) { engine::SetActive(_collapsSpells, enabled); }

void MagicMainViewNew::OnGuiModeChanged(ui::GuiControlID id, bool value) {
  if (id == ui::GuiControlID::MagicControl) SetMagicIconEnabled(value);
}

void MagicMainViewNew::OnBackgroundClick(glm::vec2) {
  // The handler is a toggle, so without this test a press on a closed book would open it.
  if (_showMagic) CollapsSpellClick();
}

void MagicMainViewNew::UpdateAfterSleep() {
  if (!ActiveSpellManager || !ActiveSpellManager->MagicModel) return;
  const std::pair<SpellType, const engine::Ref<MagicTimerNew>*> timers[] = {
      {SpellType::NatureChange, &_natureSpells},
      {SpellType::FamiliarShow, &_familiarSpells},
      {SpellType::TimeChange, &_timeChangeSpells}};
  for (const auto& [type, timer] : timers) {
    // A spell never cast has no saved record to resume, so its timer is left alone.
    if (ActiveSpellManager->MagicModel->IsFirstTimeMagic(type)) continue;
    if (MagicTimerNew* view = timer->Get()) view->InitUpdateAfterSleep(ActiveSpellManager->GetSpellAgregatorByType(type));
  }
}

void MagicMainViewNew::Update() {
  if (_showMagic && Now() >= _collapseMagicTime) CollapsSpellClick();
}

}  // namespace collecting
