#pragma once

#include "core/enum_info.h"

namespace scenarios {

// Windows that scenario reminders can wait for.
#define GLIMMER_UI_WINDOW(X) X(Map, 0)
GLIMMER_ENUM(UIWindow, GLIMMER_UI_WINDOW)

}  // namespace scenarios
