#include "app/scenes/game_utils.h"

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/world.h"

namespace app {

void GameUtils::DeleteChildrenSoftly(engine::Transform& transform) {
  // Detaching takes the child out of the list at once, so the loop ends in this frame.
  while (transform.GetChildCount() > 0) {
    engine::Node& child = transform.GetChild(0)->GetNode();
    child.SetActive(false);
    child.SetParent(nullptr, false);
    engine::Destroy(&child);
  }
}

void GameUtils::ApplicationQuit() { engine::Engine::Current().GetApplication().Quit(); }

}  // namespace app
