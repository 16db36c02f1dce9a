#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/object.h"
#include "engine/ui/rect.h"
#include "engine/ui/texture.h"

namespace engine::ui {

// A region of a texture shown by an image: a name, the texture, the region in texture pixels, the pivot
// (0..1 of the region) and the pixels per world unit. Owned like a texture (std::shared_ptr by whoever made
// it: a sprite list, a wrapper that cuts one at run time); images hold Ref<Sprite>.
class Sprite : public Object {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.f;

  Sprite(std::string name, Ref<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = kDefaultPixelsPerUnit);

  // A sprite over a region of the texture. A pixels-per-unit value that is not positive is refused with an
  // error line and the default is used.
  static std::shared_ptr<Sprite> Create(std::string name, Ref<Texture> texture, Rect rect,
                                        glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);

  const std::string& GetName() const { return name_; }
  const Ref<Texture>& GetTexture() const { return texture_; }
  const Rect& GetRect() const { return rect_; }
  glm::vec2 GetPivot() const { return pivot_; }
  float GetPixelsPerUnit() const { return pixelsPerUnit_; }

 private:
  std::string name_;
  Ref<Texture> texture_;
  Rect rect_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine::ui
