#pragma once

#include "engine/behaviour.h"

namespace toolkit {

// An art-tool component that does nothing at run time; scenes may still carry it.
class IncrementRenderQueue : public engine::Behaviour {};

}  // namespace toolkit
