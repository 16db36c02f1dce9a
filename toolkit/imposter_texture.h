#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/texture.h"

namespace toolkit {

// A record of the scene's imposter renderer: a square texture region and who uses it. Nothing in the game
// creates or measures these.
struct ImposterTexture {
  std::int32_t size = 0;
  std::shared_ptr<engine::ui::Texture> texture;
  engine::Ref<engine::Component> owner;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t h = 0;
  std::int32_t w = 0;
  std::int32_t createdTime = 0;
  std::int32_t lastUsedTime = 0;

  // Megabytes of size x size texels at 12 bytes each; the product is taken in 64 bits, so large sizes do not
  // overflow.
  float getMemoryAmount() const {
    const std::int64_t texels = static_cast<std::int64_t>(size) * size;
    return static_cast<float>(texels) * 12.f / 1048576.f;
  }
};

}  // namespace toolkit
