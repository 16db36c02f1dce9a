#pragma once

#include "engine/transform.h"

namespace app {

class GameUtils {
 public:
  // Deactivates, detaches (world position not kept) and destroys at the end of the frame every child of
  // `transform` from the index `keep` on; it has at most `keep` when this returns.
  static void DeleteChildrenSoftly(engine::Transform& transform, int keep = 0);
  // Asks the application to quit.
  static void ApplicationQuit();
};

}  // namespace app
