#pragma once

#include "engine/behaviour.h"

namespace toolkit {

// Shows the packaged "Version" text on the label of its own node, before its first frame.
class VersionLabel : public engine::Behaviour {
 protected:
  void OnStart() override;
};

}  // namespace toolkit
