#include "engine/render/texture_rewrite_batch.h"

#include <algorithm>

namespace engine {

bool TextureRewriteBatch::Holds(const Object* texture) const {
  return std::any_of(textures_.begin(), textures_.end(), [&](const TextureJob& job) { return job.texture.get() == texture; }) ||
         std::any_of(cubemaps_.begin(), cubemaps_.end(), [&](const CubemapJob& job) { return job.cubemap.get() == texture; });
}

void TextureRewriteBatch::Add(std::shared_ptr<Texture2D> texture, RowWriter writeRow) {
  if (!texture) return;
  // Two writers of one texture in one job would race over its bands.
  if (Holds(texture.get())) Run();
  textures_.push_back({std::move(texture), std::move(writeRow)});
}

void TextureRewriteBatch::Add(std::shared_ptr<Cubemap> cubemap, std::array<RowWriter, 6> writeFaces) {
  if (!cubemap) return;
  if (Holds(cubemap.get())) Run();
  cubemaps_.push_back({std::move(cubemap), std::move(writeFaces)});
}

void TextureRewriteBatch::Run() {
  // One part per band: the textures' bands, then each cube map's faces band by band.
  struct Part {
    int job;
    int face;  // -1 for a 2D texture
    int band;
  };
  std::vector<Part> parts;
  for (std::size_t j = 0; j < textures_.size(); ++j)
    for (int band = 0; band < textures_[j].texture->RewriteBandCount(); ++band)
      parts.push_back({static_cast<int>(j), -1, band});
  for (std::size_t j = 0; j < cubemaps_.size(); ++j)
    for (int face = 0; face < 6; ++face)
      for (int band = 0; band < cubemaps_[j].cubemap->RewriteBandCount(); ++band)
        parts.push_back({static_cast<int>(j), face, band});

  // Taken out first, so that a writer that throws leaves the batch empty rather than half run.
  std::vector<TextureJob> textures = std::move(textures_);
  std::vector<CubemapJob> cubemaps = std::move(cubemaps_);
  textures_.clear();
  cubemaps_.clear();
  WorkerPool& pool = pool_ ? *pool_ : WorkerPool::Shared();
  pool.ParallelFor(static_cast<int>(parts.size()), [&](int i) {
    const Part& part = parts[static_cast<std::size_t>(i)];
    if (part.face < 0) {
      TextureJob& job = textures[static_cast<std::size_t>(part.job)];
      job.texture->RewriteBand(part.band, job.writeRow);
    } else {
      CubemapJob& job = cubemaps[static_cast<std::size_t>(part.job)];
      job.cubemap->RewriteBand(static_cast<CubemapFace>(part.face), part.band,
                               job.writeFaces[static_cast<std::size_t>(part.face)]);
    }
  });
  for (TextureJob& job : textures) job.texture->FinishRewrite();
  for (CubemapJob& job : cubemaps) job.cubemap->FinishRewrite();
}

}  // namespace engine
