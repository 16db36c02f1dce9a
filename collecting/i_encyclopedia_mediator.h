#pragma once

namespace collecting {

// The encyclopedia of familiars and plants as the phone opens it. Its mediator implements it and is
// registered under it.
class IEncyclopediaMediator {
 public:
  virtual ~IEncyclopediaMediator() = default;
  virtual void Show() = 0;
};

}  // namespace collecting
