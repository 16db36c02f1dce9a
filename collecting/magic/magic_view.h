#pragma once

#include <string>

#include "collecting/magic/magic_spell_view.h"
#include "core/di/scene_object.h"
#include "core/time_span.h"
#include "domain/collecting/spell_active.h"
#include "domain/ui/gui_control_id.h"
#include "engine/event.h"
#include "engine/object.h"

namespace collecting {

// The HUD's magic panel: four spell buttons whose taps it forwards and a per-frame tick on which the spell
// state machine runs, so that the spells stand still while the panel is inactive. No logic of its own.
class MagicView : public core::di::SceneObject {
 public:
  engine::Event<SpellType> OnSpellButtonClick;
  engine::Event<SpellType> OnSkipCoolDownClick;
  engine::Event<> OnUpdate;

  engine::Ref<MagicSpellView> _teleportSpell;
  engine::Ref<MagicSpellView> _familiarSpell;
  engine::Ref<MagicSpellView> _natureSpell;
  engine::Ref<MagicSpellView> _timeSpell;

  ~MagicView() override;

  // Shows or hides the spell button that the control switches; other controls are not the panel's. The
  // familiar-show button has no control and always shows.
  void UpdateButtonGuiState(ui::GuiControlID guiControlID, bool guiState);
  void UpdateFiller(SpellType type, float fillerValue);
  void UpdateTimerText(SpellType type, core::TimeSpan timeLeft);
  void SetSkipCoolDownButtonState(SpellType type, bool isActive);
  void SetSkipCoolDownButtonState(SpellType type, bool isActive, const std::string& price);
  // The button of a spell, null for a value that is no spell.
  MagicSpellView* SpellViewByType(SpellType type) const;
  // The forwarding of the buttons' taps, made once whichever of this and the start hook runs first.
  void Initialize();

 protected:
  void OnStart() override { Initialize(); }
  void Update() override { OnUpdate.Raise(); }
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Forward(bool subscribe);
  void OnButton(SpellType type) { OnSpellButtonClick.Raise(type); }
  void OnSkip(SpellType type) { OnSkipCoolDownClick.Raise(type); }

  bool forwarding_ = false;
};

}  // namespace collecting
