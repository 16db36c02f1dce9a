#pragma once

#include "core/enum_info.h"

namespace world {

// The four heroines; maps keyed by them store these names.
#define GLIMMER_CHARACTER_TYPE(X) X(Tirelle, 0) X(Ebrith, 1) X(Olvane, 2) X(Idrel, 3)
GLIMMER_ENUM(CharacterType, GLIMMER_CHARACTER_TYPE)

// The place for which a heroine's object template is taken.
#define GLIMMER_CHARACTER_PLACE(X) X(Game, 0) X(Attic, 1) X(Shop, 2)
GLIMMER_ENUM(CharacterPlace, GLIMMER_CHARACTER_PLACE)

}  // namespace world
