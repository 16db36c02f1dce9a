#pragma once

#include <glm/vec2.hpp>

#include "engine/event.h"

namespace world {

// The touch panel as its consumers see it: taps, drags and pinches in normalised screen positions (x / width,
// y / height, origin bottom left), and the switch that gates taps, drag steps and pinches.
class IGameUIInput {
 public:
  virtual ~IGameUIInput() = default;
  // A pinch step: the growth of the two fingers' normalised distance since the last frame.
  virtual engine::Event<float>& OnZoom() = 0;
  // A one-finger drag step: (delta, position).
  virtual engine::Event<glm::vec2, glm::vec2>& OnDrag() = 0;
  virtual engine::Event<glm::vec2>& OnPressDown() = 0;
  virtual engine::Event<glm::vec2>& OnPressUp() = 0;
  virtual engine::Event<glm::vec2>& OnSingleTap() = 0;
  virtual void SetInputEnabled(bool enabled) = 0;
};

}  // namespace world
