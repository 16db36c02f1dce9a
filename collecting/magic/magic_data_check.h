#pragma once

#include "app/definitions/magic_db.h"

namespace collecting {

// The spell definitions as the spell system needs them, checked once at start: every spell type defined, no
// negative time, a speaker that exists and a video the videos list holds. Each fault is an error line naming
// the spell; returns their number.
class MagicDataCheck {
 public:
  static int Spells(const app::MagicDB& magic);
};

}  // namespace collecting
