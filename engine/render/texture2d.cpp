/*
 * Loads packaged pictures into 2D textures and cube maps, and reads and writes their levels as
 * float colours. Loading decodes the bytes, flips the rows so that level 0 starts at the bottom,
 * and builds the smaller levels. The texels live in TextureLevels, one for a 2D texture and one
 * per face for a cube map. After pixel writes the caller runs Apply, which rebuilds the smaller
 * levels if asked and then calls the base class's Apply.
 */
#include "engine/render/texture2d.h"

#include <algorithm>
#include <optional>

#include "engine/file_system.h"
#include "engine/image_decoder.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Decodes a packaged picture; absent with an error naming the file.
std::optional<DecodedImage> DecodeResource(std::string_view path) {
  const auto bytes = Resources::LoadBytes(path);
  if (!bytes) {
    Log::Error("[Texture] No picture " + FileSystem::Quote(path));
    return std::nullopt;
  }
  std::string error;
  auto image = ImageDecoder::Decode(*bytes, &error);
  // The failure is logged here and the empty result passed on, so callers only test for it.
  if (!image) Log::Error("[Texture] Cannot decode " + FileSystem::Quote(path) + ": " + error);
  return image;
}

// The decoded bytes as they are: a packaged picture is an 8-bit texture.
void FillLevel0(TextureLevels& levels, const DecodedImage& image) {
  // As gives null for float storage, so the levels must have been made in an 8-bit format, as both
  // loaders do with RGBA32, and at the image's size.
  std::vector<ui::Rgba8>& level = levels.As<ui::Rgba8>()->Level(0);
  for (int y = 0; y < image.height; ++y) {
    // In a picture 4 rows high, y = 0 reads file row 3 and y = 3 reads row 0.
    const int row = image.height - 1 - y;  // the file stores the top row first
    for (int x = 0; x < image.width; ++x) {
      // Four bytes a texel: at width 4, row 3 and x = 2 give texel 14, which starts at byte 56.
      const std::size_t i = static_cast<std::size_t>(row * image.width + x) * 4;
      level[static_cast<std::size_t>(y * image.width + x)] =
          ui::Rgba8{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
    }
  }
  levels.Regenerate();
}

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, bool mipChain)
    : Texture2D(std::move(name), width, height, ui::TextureFormat::RGBAFloat, mipChain) {}

// The base and mips_ must agree on size and format: CreateCopy takes those from the base but the
// texels from mips_.
Texture2D::Texture2D(std::string name, int width, int height, ui::TextureFormat format, bool mipChain)
    : ui::Texture(std::move(name), width, height, format, mipChain), mips_(width, height, mipChain, format) {}

std::shared_ptr<Texture2D> Texture2D::LoadAsset(std::string_view path) {
  const auto image = DecodeResource(path);
  if (!image) return nullptr;
  auto texture = std::make_shared<Texture2D>(std::string(path), image->width, image->height, ui::TextureFormat::RGBA32, true);
  FillLevel0(texture->mips_, *image);
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::CreateCopy(const Texture2D& source) {
  auto copy = std::make_shared<Texture2D>(source.GetName(), source.GetWidth(), source.GetHeight(), source.GetFormat(),
                                          source.HasMipmaps());
  copy->mips_ = source.mips_;
  return copy;
}

std::vector<Color> Texture2D::GetPixels(int mip) const { return mips_.Get(mip); }

bool Texture2D::SetPixels(std::span<const Color> pixels, int mip) {
  if (mips_.Set(pixels, mip)) return true;
  Log::Error("[Texture] " + GetName() + ": " + std::to_string(pixels.size()) + " pixels do not fit level " +
             std::to_string(mip));
  return false;
}

// The levels are rebuilt first, so the base class's Apply runs once they are final.
void Texture2D::Apply(bool updateMips) {
  if (updateMips) mips_.Regenerate();
  ui::Texture::Apply();
}

// Touches the one level and does not apply: after a copy into level 0, the smaller levels follow
// only once Apply(true) runs.
bool Texture2D::CopyBlock(const Texture2D& source, int mip, int x, int y, int width, int height, int dstX, int dstY) {
  return mips_.CopyBlock(source.mips_, mip, x, y, width, height, dstX, dstY);
}

Cubemap::Cubemap(std::string name, int size, bool mipChain)
    : Cubemap(std::move(name), size, ui::TextureFormat::RGBAFloat, mipChain) {}

Cubemap::Cubemap(std::string name, int size, ui::TextureFormat format, bool mipChain)
    : ui::Texture(std::move(name), size, size, format, mipChain) {
  // The array starts with default-made faces, so each is replaced by a chain of the real size and
  // format.
  for (TextureLevels& face : faces_) face = TextureLevels(size, size, mipChain, format);
}

// The names are part of the resource paths that LoadAsset builds, so changing one changes which
// file is loaded.
const char* Cubemap::FaceFileName(CubemapFace face) {
  switch (face) {
    case CubemapFace::NegativeX: return "NegX";
    case CubemapFace::NegativeY: return "NegY";
    case CubemapFace::NegativeZ: return "NegZ";
    case CubemapFace::PositiveX: return "PosX";
    case CubemapFace::PositiveY: return "PosY";
    case CubemapFace::PositiveZ: return "PosZ";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "";
}

std::shared_ptr<Cubemap> Cubemap::LoadAsset(std::string_view path) {
  std::shared_ptr<Cubemap> cubemap;
  for (CubemapFace face : kCubemapFaces) {
    const std::string facePath = std::string(path) + "/" + FaceFileName(face);
    const auto image = DecodeResource(facePath);
    if (!image) return nullptr;
    // The first face sets the size for the rest: after a 256 x 256 NegX, a 128 x 128 PosY fails
    // the whole load, and the faces already filled are dropped with the cube map.
    if (image->width != image->height || (cubemap && image->width != cubemap->GetWidth())) {
      Log::Error("[Texture] Cube map face " + FileSystem::Quote(facePath) + " is not of the cube map's square size");
      return nullptr;
    }
    // Made only now because the size is unknown until the first face is decoded.
    if (!cubemap) cubemap = std::make_shared<Cubemap>(std::string(path), image->width, ui::TextureFormat::RGBA32, true);
    // This also builds the face's smaller levels, so no Apply(true) is needed to make them.
    FillLevel0(cubemap->Face(face), *image);
  }
  return cubemap;
}

std::shared_ptr<Cubemap> Cubemap::CreateCopy(const Cubemap& source) {
  auto copy = std::make_shared<Cubemap>(source.GetName(), source.GetWidth(), source.GetFormat(), source.HasMipmaps());
  copy->faces_ = source.faces_;
  return copy;
}

std::vector<Color> Cubemap::GetPixels(CubemapFace face, int mip) const { return Face(face).Get(mip); }

bool Cubemap::SetPixels(std::span<const Color> pixels, CubemapFace face, int mip) {
  if (Face(face).Set(pixels, mip)) return true;
  Log::Error("[Texture] " + GetName() + ": " + std::to_string(pixels.size()) + " pixels do not fit face " +
             FaceFileName(face) + " level " + std::to_string(mip));
  return false;
}

void Cubemap::Apply(bool updateMips) {
  if (updateMips)
    for (TextureLevels& face : faces_) face.Regenerate();
  ui::Texture::Apply();
}

// Finishes all six faces, whichever were rewritten, then applies once for the whole cube map.
void Cubemap::FinishRewrite() {
  for (TextureLevels& face : faces_) face.FinishBands();
  ui::Texture::Apply();
}

}  // namespace engine
