#pragma once

#include "core/enum_info.h"

namespace scenarios {

// Whose attic the player is in.
#define GLIMMER_ROOM_TYPE(X) X(User, 0) X(Friend, 1)
GLIMMER_ENUM(RoomType, GLIMMER_ROOM_TYPE)

// Process-wide values that scenario actions set; they are not saved.
struct RuntimePrefs {
  static inline scenarios::RoomType RoomType = scenarios::RoomType::User;
};

}  // namespace scenarios
