#pragma once

namespace engine {

// The size of the screen in pixels; screen positions have their origin at the bottom left. The platform (or a
// test) sets it; it takes effect at once. Main thread only.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // Both must be positive; other sizes are refused with an error line.
  void SetSize(int width, int height);

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace engine
