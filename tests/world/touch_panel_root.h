#pragma once

#include "engine/node.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "world/game_input_mediator.h"

namespace world::testing {

// The interface root as the packaged "NewGuiRoot" holds it for the touch panel: an overlay canvas whose first
// slot, "GameInput", spans the screen. The panel is initialised on it; the root is returned.
inline engine::Node* InitializeOnAGuiRoot(GameInputMediator& panel) {
  engine::Node* root = engine::ui::RectTransform::CreateNode("NewGuiRoot");
  root->AddComponent<engine::ui::Canvas>();
  auto* slot = engine::ui::RectTransform::Of(*engine::ui::RectTransform::CreateNode("GameInput", root));
  slot->SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
  slot->SetSizeDelta(glm::vec2(0.f));
  panel.Initialize(root->GetTransform());
  return root;
}

}  // namespace world::testing
