#pragma once

#include "engine/behaviour.h"

namespace attic {

// The heroine's behaviour on her attic model (walking between points of interest). The attic's subsystem
// gives it its behaviour; the heroine portrait removes it so that its copy stands still.
class CharacterAtticAgent : public engine::Behaviour {};

}  // namespace attic
