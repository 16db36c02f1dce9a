/*
 * Passes each tap on to OnTap's subscribers with its own node.
 */
#include "world/action_tap_processor.h"

#include "engine/node.h"

namespace world {

void ActionTapProcessor::ProcessTap() { OnTap.Raise(GetNode()); }

}  // namespace world
