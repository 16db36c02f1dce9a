#pragma once

#include "engine/behaviour.h"

namespace ui {

// Shows exactly one of its node's children: setting ActiveIndex deactivates every child, then activates
// the child at that index (none when there is no such child).
class ActiveSelector : public engine::Behaviour {
 public:
  int GetActiveIndex() const { return activeIndex_; }
  void SetActiveIndex(int index);

 private:
  int activeIndex_ = -1;
};

}  // namespace ui
