#pragma once

#include "domain/collecting/spell_active.h"
#include "engine/event.h"

namespace collecting {

// The spell system's casts and cooldowns as the analytics listen to them. The magic mediator implements it
// and is registered under it.
class ISpellEvents {
 public:
  virtual ~ISpellEvents() = default;
  // Raised after a spell was cast.
  virtual engine::Event<SpellType>& OnSpellCast() = 0;
  // Raised when a spell's cooldown ends, by its timer or by a paid skip.
  virtual engine::Event<SpellType>& OnSpellCooldown() = 0;
};

}  // namespace collecting
