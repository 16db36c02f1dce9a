/*
 * Builds sprites, with the scale check in the constructor so that direct construction and Create
 * both end with a positive, finite value.
 */
#include "engine/ui/sprite.h"

#include <cmath>

#include "engine/log.h"

namespace engine::ui {

Sprite::Sprite(std::string name, Ref<Texture> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
  // The negated comparison also catches NaN; infinity passes it and needs the second test.
  if (!(pixelsPerUnit_ > 0.f) || !std::isfinite(pixelsPerUnit_)) {
    // The message reads name_ because the parameter has already been moved from.
    Log::Error("[Sprite] '" + name_ + "' needs a positive pixels-per-unit value, got " + std::to_string(pixelsPerUnit));
    pixelsPerUnit_ = kDefaultPixelsPerUnit;
  }
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, Ref<Texture> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

}  // namespace engine::ui
