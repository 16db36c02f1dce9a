#pragma once

#include "domain/collecting/spell_active.h"
#include "engine/event.h"

namespace collecting {

// The spell system as the achievements count it: raised each time a spell was cast.
class ISpellCastEvents {
 public:
  virtual ~ISpellCastEvents() = default;
  virtual engine::Event<SpellType>& OnSpellCast() = 0;
};

}  // namespace collecting
