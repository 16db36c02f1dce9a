#pragma once

#include <map>

#include "domain/collecting/spell_active.h"
#include "engine/event.h"

namespace collecting {

// The spell system as the spells' targets listen to it: once after start-up it names the spells that are
// still active, each with the effect it applied.
class IMagicMediator {
 public:
  virtual ~IMagicMediator() = default;
  virtual engine::Event<const std::map<SpellType, SpellEffect>&>& OnActiveSpellsInvoked() = 0;
};

}  // namespace collecting
