#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine::ui {

// One pixel as 8-bit red, green, blue and alpha.
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  bool operator==(const Rgba8&) const = default;
};

// How a texture stores its pixels. Headless, every 8-bit format keeps RGBA8 pixels; the format only says which
// channels are meaningful (Alpha8: alpha only; RGB24: opaque colour). RGBAFloat (four 32-bit floats) is for the
// CPU textures made by code (engine/render/texture2d.h); the interface's own textures are 8-bit.
enum class TextureFormat : std::uint8_t { Alpha8, RGB24, RGBA32, ARGB32, RGBAFloat };

// A picture the interface can show: a name, a size in pixels, a format and, once written or decoded, its
// pixels in the engine's pixel order (rows from the BOTTOM row up, each left to right). Nothing is drawn, so
// `Apply` only marks the pixels as uploaded. Whoever makes a texture owns it (std::shared_ptr); widgets hold
// Ref<Texture>, which reads as absent once the owner lets it go.
class Texture : public Object {
 public:
  Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA32,
          bool mipmaps = false);

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  TextureFormat GetFormat() const { return format_; }
  bool HasMipmaps() const { return mipmaps_; }
  // Render targets and cube maps would say false; every texture here is a plain 2D picture.
  virtual bool Is2D() const { return true; }

  // Decodes a PNG or JPEG file into the texture, which takes the picture's size and format (RGBA32 for a PNG
  // with alpha, else RGB24). False, with an error line naming the texture, when the bytes are not a whole,
  // valid picture; the texture is then left as it was.
  bool LoadImage(std::span<const std::uint8_t> bytes);

  // Every pixel, bottom row first (width x height of them; transparent black until written).
  std::vector<Rgba8> GetPixels32() const;
  // Needs exactly width x height pixels; other counts are refused with an error line.
  bool SetPixels32(std::span<const Rgba8> pixels);
  // The pixels written since the last upload become the shown ones.
  void Apply() { ++uploads_; }
  int GetUploadCount() const { return uploads_; }

 private:
  std::string name_;
  int width_;
  int height_;
  TextureFormat format_;
  bool mipmaps_;
  // Empty until written or decoded, so a render target's size costs nothing here.
  std::vector<Rgba8> pixels_;
  int uploads_ = 0;
};

}  // namespace engine::ui
