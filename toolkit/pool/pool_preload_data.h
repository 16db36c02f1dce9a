#pragma once

#include <vector>

#include "engine/component.h"
#include "toolkit/pool/pool_original.h"

namespace toolkit {

// How many copies of a template to make ahead, and the initial room of its stack.
class PoolPreloadData {
 public:
  PoolPreloadData() = default;
  explicit PoolPreloadData(PoolOriginal obj) : Original(std::move(obj)) {}

  PoolOriginal Original;
  int Capacity = 0;
  int ObjectCount = 0;
};

class IPreloadDataSource {
 public:
  virtual ~IPreloadDataSource() = default;
  virtual const std::vector<PoolPreloadData>& GetPoolPreloadData() const = 0;
};

// Editor-set preload lists carried by a scene.
class PoolPreloadInterface : public engine::Component, public IPreloadDataSource {
 public:
  std::vector<PoolPreloadData> PreloadData;
  const std::vector<PoolPreloadData>& GetPoolPreloadData() const override { return PreloadData; }
};

}  // namespace toolkit
