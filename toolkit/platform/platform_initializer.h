#pragma once

#include "engine/behaviour.h"

namespace toolkit {

// Applies the device profile (quality level, target frame rate) when its scene creates it.
class PlatformInitializer : public engine::Behaviour {
 public:
  void ApplyDeviceSettings();
  void DumpBuildInfo() const;
  void DumpDeviceInfo() const;
  void DumpSystemInfo() const;

 protected:
  void OnCreate() override { ApplyDeviceSettings(); }
};

}  // namespace toolkit
