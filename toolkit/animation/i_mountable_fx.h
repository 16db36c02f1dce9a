#pragma once

#include "engine/transform.h"

namespace toolkit {

// An effect that needs anchor transforms (mount points) from the container that plays it.
class IMountableFX {
 public:
  virtual ~IMountableFX() = default;
  virtual int MountPointsCount() const = 0;
  // Mount point idx (from 0) becomes `mounts`; an index at or past the count throws std::out_of_range.
  virtual void SetMountPoint(int idx, engine::Transform* mounts) = 0;
  virtual engine::Transform* GetMountPoint(int idx) const = 0;
};

}  // namespace toolkit
