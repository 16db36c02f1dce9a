#pragma once

#include "core/enum_info.h"

namespace collecting {

// The kind of a spawn point and of a caught card (note: collectable groups number them 1 and 2).
#define GLIMMER_COLLECTABLE_TYPE(X) X(Familiar, 0) X(Plant, 1)
GLIMMER_ENUM(CollectableType, GLIMMER_COLLECTABLE_TYPE)

// Result zone of the photo slider.
#define GLIMMER_PHOTO_PROGRESS_RESULT(X) X(TimeOut, -1) X(Red, 1) X(Yellow, 2) X(Green, 3)
GLIMMER_ENUM(PhotoProgressResult, GLIMMER_PHOTO_PROGRESS_RESULT)

}  // namespace collecting
