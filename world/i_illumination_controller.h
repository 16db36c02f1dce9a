#pragma once

namespace world {

// The attic's decoration mode reaches the lighting through this: true holds the attic's own lighting preset
// (weather and light-cycle changes wait), false returns to the lighting of the shown location.
class IIlluminationController {
 public:
  virtual ~IIlluminationController() = default;
  virtual void SetAtticIllumination(bool val) = 0;
};

}  // namespace world
