#pragma once

#include "domain/collecting/spell_active.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace collecting {

class MagicTimerNew;

// Moves the older panel's weather and familiar timers down while their spells run and back up after.
// Entry points for event bindings set in a scene; no code calls them.
class SpellAnimation : public engine::Behaviour {
 public:
  static constexpr float ShiftSeconds = 0.5f;

  engine::Ref<MagicTimerNew> magicTimerFamiliar;
  engine::Ref<MagicTimerNew> magicTimerNature;
  // World units.
  float ShiftingValue = 0.f;

  void TryShiftingDownNature(SpellType type);
  void TryShiftingUpNature(SpellType type);
  void TryShiftingDownFamiliar(SpellType type);
  void TryShiftingUpFamiliar(SpellType type);

  bool NatureShifted() const { return _changeNatureActive; }
  bool FamiliarShifted() const { return _showFamiliarActive; }

 protected:
  void OnStart() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  static void Shift(const engine::Ref<MagicTimerNew>& timer, float by);

  bool _changeNatureActive = false;
  bool _showFamiliarActive = false;
};

}  // namespace collecting
