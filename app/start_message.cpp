/*
 * Writes the bound message to the info log behind a fixed tag.
 */
#include "app/start_message.h"

#include "engine/log.h"

namespace app {

void StartMessage::OnCreate() { engine::Log::Info("[StartMessage] " + message); }

}  // namespace app
