/*
 * Checks the component that drives the game's timers once a frame and then adds the frame time to
 * a counter in the game state. The fixture wires a stepped clock, a runtime timer and a fake save
 * controller through the container, and a frame hook moves the clock by 100 ms before the updates
 * run. A timer's delay is thus measured on the stepped clock, while the counter follows the
 * engine's scaled frame time.
 */
#include "app/time/timer_updater.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"
#include "time_fixture.h"

namespace app {
namespace {

using engine::LogLevel;

// Holds a fresh record and nothing else of a save controller.
class FakeSaveController : public engine::Behaviour, public ISaveController {
 public:
  // The state always counts as loaded, and the load and save calls do nothing, so the counter
  // changes only through the updater under test.
  engine::Event<>& AfterSave() override { return afterSave_; }
  bool IsLoaded() const override { return true; }
  GameState* GetGameState() override { return &state_; }
  engine::Event<>& StateReplaced() override { return replaced_; }
  std::string GetUserId() override { return {}; }
  void SetUserId(const std::string&) override {}
  std::int32_t GetTimestamp() override { return 0; }
  void SetTimestamp(std::int32_t) override {}
  bool LoadStateFromServer(const GameStateData&, std::string*) override { return false; }
  void LoadStateFromPreferences() override {}
  void SaveGame() override {}

 private:
  GameState state_;
  engine::Event<> afterSave_;
  engine::Event<> replaced_;
};

class TimerUpdaterTest : public ::testing::Test {
 protected:
  TimerUpdaterTest() {
    saveController = engine.GetWorld().CreateNode("SaveController")->AddComponent<FakeSaveController>();
    builder.RegisterInstance<ICurrentTimeProvider>(clock);
    builder.RegisterSingleton<IRuntimeTimer, RuntimeTimer>();
    builder.RegisterSceneObject<ISaveController>("SaveController");
    timer = builder.Resolve<IRuntimeTimer>();
    // The game clock moves with the frames, one frame of 100 ms each.
    engine.AddFrameHook(engine::FramePhase::Input, "clock", [this] { clock->AdvanceMilliseconds(100); });
  }

  double Counter() { return saveController->GetGameState()->TutorialStageTimeCounter; }

  engine::LogCapture log;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  core::di::SceneObjectBuilder builder;
  std::shared_ptr<testing::SteppedClock> clock =
      std::make_shared<testing::SteppedClock>(testing::Utc(2024, 5, 1, 10));
  FakeSaveController* saveController = nullptr;
  std::shared_ptr<IRuntimeTimer> timer;
};

TEST_F(TimerUpdaterTest, EachFrameFiresTheDueTimersThenCountsTheFrameTime) {
  engine.GetWorld().CreateNode("Timers")->AddComponent<TimerUpdater>();
  std::vector<double> seenAt;
  // Storing the counter at the moment of the call shows where in the frame the timer fires.
  engine::Delegate<void()> record = [&] { seenAt.push_back(Counter()); };
  // The clock moves in steps of 100 ms, so a delay of 250 ms is first passed at 300 ms, in the
  // third frame.
  timer->Invoke(record, 0.25f);

  engine.RunFrames(2, 0.1f);  // the clock reads +100 ms, +200 ms
  EXPECT_TRUE(seenAt.empty());
  engine.RunFrames(1, 0.1f);  // +300 ms
  ASSERT_EQ(seenAt.size(), 1u);
  EXPECT_DOUBLE_EQ(seenAt[0], 2 * static_cast<double>(0.1f)) << "the timers run before this frame is counted";

  engine.SetTimeScale(0.5f);
  engine.RunFrames(4, 0.1f);
  // The expected sums widen the float frame times in the same way as the counter does, since 0.1f
  // as a double is not exactly 0.1. At half speed each of the four frames adds 0.05.
  EXPECT_DOUBLE_EQ(Counter(), 3 * static_cast<double>(0.1f) + 4 * static_cast<double>(0.05f))
      << "game time, scaled";
}

TEST_F(TimerUpdaterTest, AFailingTimerIsLoggedAndTheNextFramesGoOn) {
  engine.GetWorld().CreateNode("Timers")->AddComponent<TimerUpdater>();
  int fired = 0;
  engine::Delegate<void()> failing(+[] { throw std::runtime_error("boom"); });
  engine::Delegate<void()> later = [&] { ++fired; };
  // Both timers are due in the first frame. The exception leaves the whole update, so neither the
  // second timer nor the counter gets its turn.
  timer->Invoke(failing, 0);
  timer->Invoke(later, 0);
  engine.RunFrames(1, 0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[app::TimerUpdater] Exception in Update: boom"));
  EXPECT_EQ(fired, 0);
  EXPECT_DOUBLE_EQ(Counter(), 0.0) << "the failure left the frame's update";
  engine.RunFrames(1, 0.1f);
  // The second timer could only fire now if the failing one was no longer pending; otherwise it
  // would have thrown first again.
  EXPECT_EQ(fired, 1);
  EXPECT_DOUBLE_EQ(Counter(), static_cast<double>(0.1f));
}

TEST_F(TimerUpdaterTest, WithoutAnUpdaterNoTimerFires) {
  int fired = 0;
  engine::Delegate<void()> count = [&] { ++fired; };
  // A delay of 0 is due at once, so five silent frames show that nothing but the updater drives
  // the timers.
  timer->Invoke(count, 0);
  engine.RunFrames(5, 0.1f);
  EXPECT_EQ(fired, 0);
  EXPECT_DOUBLE_EQ(Counter(), 0.0);
}

}  // namespace
}  // namespace app
