#pragma once

#include <cstdint>
#include <memory>

#include "domain/collecting/spell_active.h"

namespace collecting {

// The older spell panel's record of one spell: its cast and its designed times.
struct SpellAgregator {
  // Null when the spell was never cast.
  std::shared_ptr<SpellActive> SpellData;
  // TimeActions and TimeRechage, seconds.
  std::int32_t MagicEffectValue = 0;
  std::int32_t CoolDownValue = 0;
};

}  // namespace collecting
