#pragma once

#include "engine/component.h"
#include "engine/world.h"

namespace app {

// Keeps its node across scene loads from its creation on.
class DontDestroy : public engine::Component {
 protected:
  void OnCreate() override { GetWorld().KeepAcrossSceneLoads(GetNode()); }
};

}  // namespace app
