#pragma once

#include "core/di/injectable.h"
#include "engine/fsm/action.h"

namespace scenarios {

// A state action that takes its Dependency properties from the container when its machine initialises it.
class DependencyStateAction : public engine::fsm::Action, public core::di::Injectable {
 public:
  void OnInit() override;
};

}  // namespace scenarios
