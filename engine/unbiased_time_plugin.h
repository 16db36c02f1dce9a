#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The platform's unbiased-time plug-in, which measures how far the device's clock has been moved since its
// measuring sessions began. Only Android devices have one: on every other platform, this headless one
// included, none is installed. Each call throws when the plug-in's class is missing on the device.
// Main thread only.
class UnbiasedTimePlugin {
 public:
  virtual ~UnbiasedTimePlugin() = default;

  virtual void OnSessionStart() = 0;
  virtual void OnSessionEnd() = 0;
  // Seconds the device's clock is ahead of the unbiased time.
  virtual std::int64_t TimestampOffset() = 0;
  virtual bool UsingDeviceTime() = 0;

  // The platform's plug-in, or null where there is none.
  static UnbiasedTimePlugin* Current();
  // Makes `plugin` (which may be null) the platform's plug-in and hands back the previous one. For tests
  // and for a platform layer that has one.
  static std::unique_ptr<UnbiasedTimePlugin> Install(std::unique_ptr<UnbiasedTimePlugin> plugin);
};

}  // namespace engine
