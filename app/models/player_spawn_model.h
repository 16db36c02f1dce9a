#pragma once

#include <string>
#include <vector>

#include "core/di/injectable.h"
#include "engine/object.h"

namespace world {
class PlayerSpawnPoint;
}

namespace app {

// Where the heroine is placed in the next loaded location. The spawn points of the loaded scene add
// themselves when injected and remove themselves when destroyed; the scene manager sets TeleportTo before
// every load.
class PlayerSpawnModel : public core::di::Injectable {
 public:
  // The TeleportTo value that selects the scene's start point.
  static constexpr const char* StartTpName = "StartPoint";

  std::string TeleportTo = StartTpName;
  // The last registered spawn point flagged as start point.
  engine::Ref<world::PlayerSpawnPoint> MainPoint;
  std::vector<engine::Ref<world::PlayerSpawnPoint>> PlayerSpawnPoints;
};

}  // namespace app
