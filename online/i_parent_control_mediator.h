#pragma once

#include <functional>

namespace online {

// The parental gate before anything leaves the game. Its mediator implements it and is registered under it.
class IParentControlMediator {
 public:
  virtual ~IParentControlMediator() = default;
  // Opens the gate and answers once, true only for a passed check; while the gate is already open the
  // request is ignored and never answered.
  virtual void CheckAge(std::function<void(bool)> callback) = 0;
};

}  // namespace online
