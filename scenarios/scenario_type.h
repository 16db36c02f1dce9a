#pragma once

#include "core/enum_info.h"

namespace scenarios {

// Whether a scenario template belongs to the tutorial; the type of its "TutorTypeOfTemplate" variable.
#define GLIMMER_SCENARIO_TYPE(X) X(Tutorial, 0) X(NonTutorial, 1) X(Unknown, 2)
GLIMMER_ENUM(ScenarioType, GLIMMER_SCENARIO_TYPE)

}  // namespace scenarios
