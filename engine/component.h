#pragma once

// The component with the node that Component::GetComponent asks; engine/component_class.h holds the class
// alone, for the node's own header.
#include "engine/component_class.h"
#include "engine/node.h"
