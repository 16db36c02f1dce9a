#pragma once

#include <memory>

#include "domain/attic/attic_data.h"

namespace attic {

// The player's attic as the scene switch reads it: the level that picks the attic's scene, and the slots
// and storage handed to the attic's operations. The attic's model implements it.
class IAtticModel {
 public:
  virtual ~IAtticModel() = default;
  virtual int Level() const = 0;
  virtual const std::shared_ptr<IAtticSlots>& AtticSlots() const = 0;
  virtual const std::shared_ptr<IStorage>& Storage() const = 0;
};

}  // namespace attic
