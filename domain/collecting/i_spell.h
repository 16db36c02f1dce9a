#pragma once

#include "domain/collecting/spell_active.h"

namespace collecting {

// The owner of one part of the world that a spell changes (the weather, the light phase, the familiars, the
// map), as the spell system calls it.
class ISpell {
 public:
  virtual ~ISpell() = default;
  // Applies the spell and reports which effect it applied.
  virtual void CastSpell(SpellEffect& appliedEffect) = 0;
  // Undoes it when the spell's active time is over.
  virtual void DisableSpell() = 0;
  // Re-applies an effect saved by a spell that is still active (the owner's own start-up restore).
  virtual void InvokeSpell(SpellEffect spellEffect) = 0;
};

}  // namespace collecting
