#pragma once

#include <string>

#include "core/di/injectable.h"

namespace toolkit {

// Picks the engine's quality level from the processor count and the memory size, once, when the container
// injects it.
class QualityManager : public core::di::Injectable, public core::di::IDependent {
 public:
  static constexpr int MinimumNumOfCores = 2;
  // Megabytes.
  static constexpr int RAM = 1500;
  static constexpr int LowGraphicsLevelId = 1;
  static constexpr int NormGraphicsLevelId = 0;

  bool IsLowGraphicsQuality() const { return isLowGraphicsQuality_; }

  void OnInjected() override;
  void SetLowGraphicsQuality(int processorCount, const std::string& graphics, int deviceRAM);

 private:
  int processorCount_ = 0;
  // Read but not used in the decision.
  std::string graphicsType_;
  int deviceRAM_ = 0;
  bool isLowGraphicsQuality_ = false;
};

}  // namespace toolkit
