#pragma once

#include <string>

namespace collecting {

// The collectable info window as the quest rows open it. Its mediator implements it and is registered
// under it.
class ICollectableInfoMediator {
 public:
  virtual ~ICollectableInfoMediator() = default;
  // Opens the window for the collectable group or item of that name.
  virtual void ShowCollectableInfo(const std::string& name) = 0;
};

}  // namespace collecting
