/*
 * Corrects the device's UTC time by an offset read from the plug-in. Creation and resume both go
 * through SessionStart, pause and destruction through SessionEnd. The offset is read only at a
 * session start or in UpdateTimeOffset, so Now works from the last value read. The network query
 * runs beside this and its answer never reaches the offset.
 */
#include "app/time/zerv_unbiased_time.h"

#include <cmath>
#include <string>

#include "core/errors.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/unbiased_time_plugin.h"
#include "engine/world.h"

namespace app {
namespace {

engine::Ref<ZervUnbiasedTime>& InstanceSlot() {
  static engine::Ref<ZervUnbiasedTime> instance;
  return instance;
}

}  // namespace

ZervUnbiasedTime& ZervUnbiasedTime::Instance() {
  engine::Ref<ZervUnbiasedTime>& slot = InstanceSlot();
  // The reference gives nothing before the first use and after the component was destroyed; both
  // cases go on to create a new one.
  if (ZervUnbiasedTime* live = slot.Get()) return *live;
  engine::World& world = engine::World::Current();
  engine::Node* node = world.CreateNode(kNodeName);
  world.KeepAcrossSceneLoads(*node);
  ZervUnbiasedTime* created = node->AddComponent<ZervUnbiasedTime>();
  slot = engine::Ref<ZervUnbiasedTime>::FromThis(created);
  return *created;
}

core::DateTime ZervUnbiasedTime::Now() const {
  // The float holds whole numbers exactly up to 2^24: an offset of 16777217 becomes 16777216.
  const double seconds = static_cast<float>(offset_);
  const double ticks = seconds * static_cast<double>(core::TimeSpan::TicksPerSecond);
  // The range is checked before the cast below, because converting a double that does not fit the
  // integer type is undefined. The negated form would refuse a NaN as well.
  if (!(std::fabs(ticks) <= static_cast<double>(core::DateTime::MaxTicks)))
    throw core::ArgumentError("The added or subtracted value results in an un-representable DateTime.");
  // With an offset of 120 and a device clock at 12:02:00 the result is 12:00:00.
  return core::DeviceClock::UtcNow() - core::TimeSpan(static_cast<std::int64_t>(ticks));
}

void ZervUnbiasedTime::SessionStart() {
  if (engine::UnbiasedTimePlugin* plugin = engine::UnbiasedTimePlugin::Current()) {
    plugin->OnSessionStart();
    offset_ = plugin->TimestampOffset();
  }
  StartNetworkQuery();
  engine::Log::Info("[Time] Unbiased time started. Time offset: " + std::to_string(offset_) +
                        ". UtcNow: " + Now().ToIsoString(),
                    this);
}

void ZervUnbiasedTime::SessionEnd() {
  if (engine::UnbiasedTimePlugin* plugin = engine::UnbiasedTimePlugin::Current()) plugin->OnSessionEnd();
}

void ZervUnbiasedTime::UpdateTimeOffset() {
  if (engine::UnbiasedTimePlugin* plugin = engine::UnbiasedTimePlugin::Current())
    offset_ = plugin->TimestampOffset();
}

bool ZervUnbiasedTime::IsUsingSystemTime() const {
  engine::UnbiasedTimePlugin* plugin = engine::UnbiasedTimePlugin::Current();
  if (!plugin) return true;
  try {
    return plugin->UsingDeviceTime();
  } catch (const std::exception&) {
    return false;
  }
}

void ZervUnbiasedTime::OnCreate() { SessionStart(); }

void ZervUnbiasedTime::OnDestroy() {
  networkQuery_.Stop();
  SessionEnd();
}

void ZervUnbiasedTime::OnApplicationPause(bool paused) {
  if (paused) {
    SessionEnd();
  } else {
    SessionStart();
  }
}

void ZervUnbiasedTime::StartNetworkQuery() {
  NetworkTimeQuery::Plan plan;
  plan.MaxAttempts = kNetworkAttempts;
  plan.RetryPause = kNetworkRetryPause;
  plan.SendTimeout = kNetworkTimeout;
  plan.ReceiveTimeout = kNetworkTimeout;
  // Neither handler captures anything, so the query's thread gets no pointer to this component
  // through them.
  plan.OnTime = [](core::DateTime time) { engine::Log::Info("[Time] Got network time: " + time.ToIsoString()); };
  plan.OnFailure = [](const std::string& error) { engine::Log::Warning("[Time] Can't get network time: " + error); };
  networkQuery_.Start(std::move(plan));
}

}  // namespace app
