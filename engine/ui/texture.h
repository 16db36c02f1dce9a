#pragma once

#include <string>

#include "engine/object.h"

namespace engine::ui {

// A picture the interface can show: a name and a size in pixels. The toolkit draws nothing, so there are no
// pixels here; an image decoder or a render target can extend the type. Whoever makes a texture owns it
// (std::shared_ptr); widgets hold Ref<Texture>, which reads as absent once the owner lets it go.
class Texture : public Object {
 public:
  Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

  const std::string& GetName() const { return name_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  std::string name_;
  int width_;
  int height_;
};

}  // namespace engine::ui
