#pragma once

#include "engine/transform.h"

namespace app {

class GameUtils {
 public:
  // Deactivates, detaches (world position not kept) and destroys at the end of the frame every child of
  // `transform`; it has none when this returns.
  static void DeleteChildrenSoftly(engine::Transform& transform);
  // Asks the application to quit.
  static void ApplicationQuit();
};

}  // namespace app
