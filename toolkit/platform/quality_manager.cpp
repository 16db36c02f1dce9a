/*
 * Chooses between two engine quality levels from the machine's core count and memory, at injection
 * or whenever the setter is called again.
 */
#include "toolkit/platform/quality_manager.h"

#include "engine/log.h"
#include "engine/quality_settings.h"
#include "engine/system_info.h"
#include "toolkit/debug/debug_log_extensions.h"

namespace toolkit {

void QualityManager::OnInjected() {
  const auto& info = engine::SystemInfo::Current();
  processorCount_ = info.processorCount;
  graphicsType_ = info.graphicsDeviceType;
  deviceRAM_ = info.systemMemorySize;
  SetLowGraphicsQuality(processorCount_, graphicsType_, deviceRAM_);
}

void QualityManager::SetLowGraphicsQuality(int processorCount, const std::string& /*graphics*/, int deviceRAM) {
  // Both limits are inclusive and either is enough: 2 cores with 4000 MB is low, 3 cores with 1501
  // MB is not.
  isLowGraphicsQuality_ = processorCount <= MinimumNumOfCores || deviceRAM <= RAM;
  const int level = isLowGraphicsQuality_ ? LowGraphicsLevelId : NormGraphicsLevelId;
  engine::QualitySettings::SetQualityLevel(level, true);
  DebugLogExtensions::Log(*this, std::to_string(level));
}

}  // namespace toolkit
