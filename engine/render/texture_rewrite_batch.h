#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/color.h"
#include "engine/render/texture2d.h"
#include "engine/worker_pool.h"

namespace engine {

// Level 0 of several textures rewritten row by row in one job across a worker pool, then each texture's mip
// chain regenerated and applied once: the texels of RewriteAndApply on each texture in turn, whatever the
// pool's size. One job for all of them, since waking the workers costs more than a small texture's bands. A
// writer may run on any thread and must read nothing the batch writes.
class TextureRewriteBatch {
 public:
  // On the shared pool as it is when the batch runs.
  TextureRewriteBatch() = default;
  explicit TextureRewriteBatch(WorkerPool& pool) : pool_(&pool) {}

  // Writes level-0 row `y` (bottom up) of a texture or cube-map face into `row`.
  using RowWriter = std::function<void(int y, std::span<Color> row)>;

  // A texture already in the batch is first finished with what was added for it before.
  void Add(std::shared_ptr<Texture2D> texture, RowWriter writeRow);
  // One writer per face, in the faces' order.
  void Add(std::shared_ptr<Cubemap> cubemap, std::array<RowWriter, 6> writeFaces);

  bool Empty() const { return textures_.empty() && cubemaps_.empty(); }
  // Every band of every texture on the pool, then the upper levels and the apply of each; empty afterwards.
  void Run();

 private:
  struct TextureJob {
    std::shared_ptr<Texture2D> texture;
    RowWriter writeRow;
  };
  struct CubemapJob {
    std::shared_ptr<Cubemap> cubemap;
    std::array<RowWriter, 6> writeFaces;
  };
  bool Holds(const Object* texture) const;

  WorkerPool* pool_ = nullptr;
  std::vector<TextureJob> textures_;
  std::vector<CubemapJob> cubemaps_;
};

}  // namespace engine
