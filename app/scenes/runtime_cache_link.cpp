/*
 * Makes a texture record from a packaged picture, reading just enough of a PNG header to learn its
 * size and decoding no pixels.
 */
#include "app/scenes/runtime_cache_link.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/resources.h"

namespace app {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Most significant byte first, as PNG stores integers: 00 00 01 00 gives 256. The caller must
// ensure that at + 3 is inside the buffer.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

}  // namespace

std::shared_ptr<engine::ui::Texture> LoadTextureResource(std::string_view resourcePath) {
  const auto file = engine::Resources::Resolve(resourcePath);
  // The comparison is case-sensitive, so ".PNG" is turned away.
  if (!file || (file->extension() != ".png" && file->extension() != ".jpg")) return nullptr;
  const auto bytes = engine::Resources::LoadBytes(resourcePath);
  if (!bytes) return nullptr;
  int width = 0;
  int height = 0;
  // The IHDR chunk follows the signature: length, "IHDR", width, height.
  if (bytes->size() >= 24 && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes->begin())) {
    // Signature 8, length 4 and "IHDR" 4 put the width at 16 and the height at 20, ending at byte
    // 24.
    const std::uint32_t w = BigEndian32(*bytes, 16);
    const std::uint32_t h = BigEndian32(*bytes, 20);
    // A size beyond int's range stays 0 by 0.
    if (w <= 0x7FFFFFFFu && h <= 0x7FFFFFFFu) {
      width = static_cast<int>(w);
      height = static_cast<int>(h);
    }
  }
  return std::make_shared<engine::ui::Texture>(file->stem().string(), width, height);
}

}  // namespace app
