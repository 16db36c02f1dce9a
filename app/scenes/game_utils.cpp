#include "app/scenes/game_utils.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/world.h"

namespace app {

void GameUtils::DeleteChildrenSoftly(engine::Transform& transform, int keep) {
  keep = std::max(keep, 0);
  // Detaching takes the child out of the list at once, so the loop ends in this frame.
  while (transform.GetChildCount() > keep) {
    engine::Node& child = transform.GetChild(keep)->GetNode();
    child.SetActive(false);
    child.SetParent(nullptr, false);
    engine::Destroy(&child);
  }
}

void GameUtils::ApplicationQuit() { engine::Engine::Current().GetApplication().Quit(); }

}  // namespace app
