#pragma once

#include <string>

#include "engine/object.h"

namespace engine {

// Base of the texture assets: a name and a size in pixels. Pixel storage belongs to the kinds derived from it.
class Texture : public Object {
 public:
  Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 protected:
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  std::string name_;
  int width_;
  int height_;
};

}  // namespace engine
