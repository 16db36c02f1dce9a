#pragma once

#include <cstdint>

#include "core/date_time.h"
#include "core/enum_info.h"

namespace collecting {

#define GLIMMER_SPELL_STATE(X) X(IsActive, 0) X(InCoolDown, 1) X(IsAvailable, 2)
GLIMMER_ENUM(SpellState, GLIMMER_SPELL_STATE)

// Where one spell is in its cycle, in memory only: the state, when its timer started (game clock, UTC) and
// how many seconds it lasts.
struct SpellData {
  collecting::SpellState SpellState = collecting::SpellState::IsAvailable;
  core::DateTime StartingTime;
  std::int32_t WaitingTime = 0;
};

}  // namespace collecting
