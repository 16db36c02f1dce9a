/*
 * Tests that the clock the game resolves from the container is the device time corrected by the
 * plugin's offset, and that it follows the device as that moves on. The fake plugin is installed
 * before the clock is resolved and read.
 */
#include "app/time/current_time_provider.h"

#include <gtest/gtest.h>

#include "app/time/zerv_unbiased_time.h"
#include "core/di/container.h"
#include "core/errors.h"
#include "engine/engine.h"
#include "time_fixture.h"

namespace app {
namespace {

TEST(CurrentTimeProviderTest, TheGameClockIsTheUnbiasedClock) {
  // Declared first, so it is destroyed last, after the engine and the container.
  testing::NoPluginAfterwards noPlugin;
  auto plugin = testing::FakeUnbiasedTimePlugin::Install();
  plugin->offset = 3600;
  core::ScopedDeviceClock device(testing::Utc(2024, 5, 1, 10), core::TimeSpan());
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  core::di::Container container;
  container.RegisterSingleton<ICurrentTimeProvider, CurrentTimeProvider>();
  auto clock = container.Resolve<ICurrentTimeProvider>();

  // The offset of 3600 seconds is subtracted: 10:00 on the device reads as 09:00.
  EXPECT_EQ(clock->CurrentTimeUtc(), testing::Utc(2024, 5, 1, 9)) << "one hour behind the device";
  device.Advance(core::TimeSpan::FromSeconds(90));
  EXPECT_EQ(clock->CurrentTimeUtc(), testing::Utc(2024, 5, 1, 9, 1, 30));
  EXPECT_EQ(plugin->sessionStarts, 1) << "one unbiased clock serves every reading";
  EXPECT_EQ(ZervUnbiasedTime::Instance().Offset(), 3600);

  engine::Event<> update;
  engine::Event<bool> focus;
  EXPECT_THROW(std::static_pointer_cast<CurrentTimeProvider>(clock)->ListenApplication(update, focus),
               core::NotImplementedError);
}

}  // namespace
}  // namespace app
