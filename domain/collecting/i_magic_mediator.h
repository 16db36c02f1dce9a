#pragma once

#include <map>

#include "domain/collecting/spell_active.h"
#include "engine/event.h"

namespace collecting {

// The spell system as the spells' targets and the map listen to it: once after start-up it names the spells
// that are still active, each with the effect it applied.
class IMagicMediator {
 public:
  virtual ~IMagicMediator() = default;
  virtual engine::Event<const std::map<SpellType, SpellEffect>&>& OnActiveSpellsInvoked() = 0;
  // The remaining share (0..1) of the teleport spell's cooldown; 0 when it is not cooling down.
  virtual float TeleportCoolDownValue() = 0;
  // Raised when the teleport spell's video starts.
  virtual engine::Event<>& OnTeleportAnimationStarted() = 0;
  // Every spell's waiting time becomes 0, so that every running cooldown ends on the next tick (cheat).
  virtual void DEBUG_SkipCoolDown() = 0;
};

}  // namespace collecting
