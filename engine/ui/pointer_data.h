#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/node.h"
#include "engine/object.h"

namespace engine::ui {

class Canvas;
class Graphic;

// One graphic under a screen point. The pointers are valid for the current frame.
struct RaycastHit {
  Graphic* graphic = nullptr;
  Node* node = nullptr;
  Canvas* canvas = nullptr;
  // Draw position over all overlay canvases: a greater depth draws above.
  int depth = 0;
  // The point on the graphic's plane, in world space (screen pixels on an overlay canvas).
  glm::vec3 worldPosition{0.f};
};

// What the event system knows about one pointer (a finger, or the mouse with id -1) while it is down.
struct PointerData {
  int pointerId = 0;
  // Screen pixels, origin bottom left.
  glm::vec2 position{0.f};
  // Movement since the previous frame.
  glm::vec2 delta{0.f};
  glm::vec2 pressPosition{0.f};
  // The node the pointer is over now (the topmost hit), or none.
  Ref<Node> currentNode;
  // The node that handled the pointer down (else the click handler under the press), until the release or
  // the start of a drag that another node handles.
  Ref<Node> pressNode;
  // The node hit by the press, whether or not it handles anything.
  Ref<Node> rawPressNode;
  // The click handler found under the press.
  Ref<Node> clickNode;
  // The drag handler found under the press; it gets begin-drag, drag and end-drag, and drop targets get it.
  Ref<Node> dragNode;
  bool dragging = false;
  // Cleared once a drag starts: a pointer that dragged never clicks.
  bool eligibleForClick = false;

  bool IsMoving() const { return delta.x != 0.f || delta.y != 0.f; }
};

}  // namespace engine::ui
