/*
 * Stores a new screen size only when both sides are positive; a refused call leaves the previous
 * size whole.
 */
#include "engine/screen.h"

#include <string>

#include "engine/log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("[Screen] The screen size must be positive, got " + std::to_string(width) + "x" +
               std::to_string(height));
    return;
  }
  width_ = width;
  height_ = height;
}

}  // namespace engine
