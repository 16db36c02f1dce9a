#pragma once

namespace ui {

// The phone as the spell system calls it: the teleport spell's button opens the map through it. The phone's
// mediator implements it and is registered under it.
class IMobileMediator {
 public:
  virtual ~IMobileMediator() = default;
  virtual void OpenMap() = 0;
};

}  // namespace ui
