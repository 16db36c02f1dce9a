#include "engine/render/texture2d.h"

#include <algorithm>
#include <optional>

#include "engine/file_system.h"
#include "engine/image_decoder.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Decodes a packaged picture into float pixels, bottom row first; absent with an error naming the file.
std::optional<DecodedImage> DecodeResource(std::string_view path) {
  const auto bytes = Resources::LoadBytes(path);
  if (!bytes) {
    Log::Error("[Texture] No picture " + FileSystem::Quote(path));
    return std::nullopt;
  }
  std::string error;
  auto image = ImageDecoder::Decode(*bytes, &error);
  if (!image) Log::Error("[Texture] Cannot decode " + FileSystem::Quote(path) + ": " + error);
  return image;
}

void FillLevel0(MipChain& chain, const DecodedImage& image) {
  std::vector<Color>& level = chain.Level(0);
  for (int y = 0; y < image.height; ++y) {
    const int row = image.height - 1 - y;  // the file stores the top row first
    for (int x = 0; x < image.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(row * image.width + x) * 4;
      level[static_cast<std::size_t>(y * image.width + x)] =
          Color{image.rgba[i] / 255.f, image.rgba[i + 1] / 255.f, image.rgba[i + 2] / 255.f, image.rgba[i + 3] / 255.f};
    }
  }
  chain.Regenerate();
}

}  // namespace

Texture2D::Texture2D(std::string name, int width, int height, bool mipChain)
    : ui::Texture(std::move(name), width, height, ui::TextureFormat::RGBA32, mipChain),
      mips_(width, height, mipChain) {}

std::shared_ptr<Texture2D> Texture2D::LoadAsset(std::string_view path) {
  const auto image = DecodeResource(path);
  if (!image) return nullptr;
  auto texture = std::make_shared<Texture2D>(std::string(path), image->width, image->height, true);
  FillLevel0(texture->mips_, *image);
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::CreateCopy(const Texture2D& source) {
  auto copy = std::make_shared<Texture2D>(source.GetName(), source.GetWidth(), source.GetHeight(), source.HasMipmaps());
  copy->mips_ = source.mips_;
  return copy;
}

std::vector<Color> Texture2D::GetPixels(int mip) const {
  if (!mips_.HasLevel(mip)) return {};
  return mips_.Level(mip);
}

bool Texture2D::SetPixels(std::span<const Color> pixels, int mip) {
  if (mips_.Set(pixels, mip)) return true;
  Log::Error("[Texture] " + GetName() + ": " + std::to_string(pixels.size()) + " pixels do not fit level " +
             std::to_string(mip));
  return false;
}

void Texture2D::Apply(bool updateMips) {
  if (updateMips) mips_.Regenerate();
  ui::Texture::Apply();
}

bool Texture2D::CopyBlock(const Texture2D& source, int mip, int x, int y, int width, int height, int dstX, int dstY) {
  if (!source.mips_.HasLevel(mip) || !mips_.HasLevel(mip)) return false;
  const int sw = source.MipWidth(mip);
  const int sh = source.MipHeight(mip);
  const int dw = MipWidth(mip);
  const int dh = MipHeight(mip);
  const std::vector<Color>& from = source.Pixels(mip);
  std::vector<Color>& to = Pixels(mip);
  for (int row = 0; row < height; ++row) {
    const int sy = y + row;
    const int dy = dstY + row;
    if (sy < 0 || sy >= sh || dy < 0 || dy >= dh) continue;
    for (int col = 0; col < width; ++col) {
      const int sx = x + col;
      const int dx = dstX + col;
      if (sx < 0 || sx >= sw || dx < 0 || dx >= dw) continue;
      to[static_cast<std::size_t>(dy * dw + dx)] = from[static_cast<std::size_t>(sy * sw + sx)];
    }
  }
  return true;
}

Cubemap::Cubemap(std::string name, int size, bool mipChain)
    : ui::Texture(std::move(name), size, size, ui::TextureFormat::RGBA32, mipChain) {
  for (MipChain& face : faces_) face = MipChain(size, size, mipChain);
}

const char* Cubemap::FaceFileName(CubemapFace face) {
  switch (face) {
    case CubemapFace::NegativeX: return "NegX";
    case CubemapFace::NegativeY: return "NegY";
    case CubemapFace::NegativeZ: return "NegZ";
    case CubemapFace::PositiveX: return "PosX";
    case CubemapFace::PositiveY: return "PosY";
    case CubemapFace::PositiveZ: return "PosZ";
  }
  return "";
}

std::shared_ptr<Cubemap> Cubemap::LoadAsset(std::string_view path) {
  std::shared_ptr<Cubemap> cubemap;
  for (CubemapFace face : kCubemapFaces) {
    const std::string facePath = std::string(path) + "/" + FaceFileName(face);
    const auto image = DecodeResource(facePath);
    if (!image) return nullptr;
    if (image->width != image->height || (cubemap && image->width != cubemap->GetWidth())) {
      Log::Error("[Texture] Cube map face " + FileSystem::Quote(facePath) + " is not of the cube map's square size");
      return nullptr;
    }
    if (!cubemap) cubemap = std::make_shared<Cubemap>(std::string(path), image->width, true);
    FillLevel0(cubemap->Face(face), *image);
  }
  return cubemap;
}

std::shared_ptr<Cubemap> Cubemap::CreateCopy(const Cubemap& source) {
  auto copy = std::make_shared<Cubemap>(source.GetName(), source.GetWidth(), source.HasMipmaps());
  copy->faces_ = source.faces_;
  return copy;
}

std::vector<Color> Cubemap::GetPixels(CubemapFace face, int mip) const {
  if (!Face(face).HasLevel(mip)) return {};
  return Face(face).Level(mip);
}

bool Cubemap::SetPixels(std::span<const Color> pixels, CubemapFace face, int mip) {
  if (Face(face).Set(pixels, mip)) return true;
  Log::Error("[Texture] " + GetName() + ": " + std::to_string(pixels.size()) + " pixels do not fit face " +
             FaceFileName(face) + " level " + std::to_string(mip));
  return false;
}

void Cubemap::Apply(bool updateMips) {
  if (updateMips)
    for (MipChain& face : faces_) face.Regenerate();
  ui::Texture::Apply();
}

void Cubemap::FinishRewrite() {
  for (MipChain& face : faces_) face.FinishBands();
  ui::Texture::Apply();
}

}  // namespace engine
