#pragma once

#include "domain/attic/i_character_attic_agent.h"
#include "engine/behaviour.h"

namespace attic {

// The heroine's behaviour on her attic model (walking between points of interest). The attic's subsystem
// gives it its behaviour; the heroine portrait removes it so that its copy stands still.
class CharacterAtticAgent : public engine::Behaviour, public ICharacterAtticAgent {};

}  // namespace attic
