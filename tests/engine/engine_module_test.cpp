/*
 * Checks state that lives once per engine, and the list that lets members come and go while it is
 * being walked. A counting module records how many instances are alive and how often it is
 * stepped, while engines are nested and destroyed around it. The list test changes the members
 * from inside a walk and then walks again to see the outcome.
 */
#include "engine/engine_module.h"

#include <gtest/gtest.h>

#include "recorder.h"

namespace engine::testing {
namespace {

struct CountingModule {
  static constexpr const char* kName = "Counting";
  static constexpr std::array<FramePhase, 2> kPhases{FramePhase::Update, FramePhase::LateUpdate};
  // Shared by all instances, so it counts modules across nested engines, whereas the two step
  // counters belong to one engine's module.
  static inline int alive = 0;

  explicit CountingModule(Engine&) { ++alive; }
  ~CountingModule() { --alive; }
  // Any phase other than Update counts as a late update. Three frames giving exactly 3 and 3
  // therefore also show that no phase outside kPhases reaches the module.
  void Step(FramePhase phase) { (phase == FramePhase::Update ? updates : lateUpdates)++; }

  int updates = 0;
  int lateUpdates = 0;
};

TEST(EngineModuleTest, StateIsMadeOncePerEngineStepsInItsPhasesAndDiesWithItsEngine) {
  {
    Engine engine(std::make_unique<ManualClock>());
    EXPECT_EQ(CurrentModule<CountingModule>(), &ModuleOf<CountingModule>(engine));
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(ModuleOf<CountingModule>(engine).updates, 3);
    EXPECT_EQ(ModuleOf<CountingModule>(engine).lateUpdates, 3);
    {
      // A nested engine has its own state.
      Engine inner(std::make_unique<ManualClock>());
      // The inner engine is the current one here, so the lookup finds its fresh module and not the
      // outer one, which already has 3 updates.
      EXPECT_EQ(CurrentModule<CountingModule>()->updates, 0);
      EXPECT_EQ(CountingModule::alive, 2);
    }
    EXPECT_EQ(CountingModule::alive, 1);
  }
  EXPECT_EQ(CountingModule::alive, 0);
  EXPECT_EQ(CurrentModule<CountingModule>(), nullptr);
  Engine later(std::make_unique<ManualClock>());
  EXPECT_EQ(ModuleOf<CountingModule>(later).updates, 0);
}

TEST(ModuleMembersTest, AMemberMayLeaveOrJoinDuringAWalk) {
  int a = 1, b = 2, c = 3, d = 4;
  ModuleMembers<int> members;
  members.Add(a);
  members.Add(b);
  members.Add(c);
  // Adding a member twice has no effect, which is why the size below is 3 (a, c and d) and not 4.
  members.Add(a);
  std::vector<int> seen;
  members.ForEach([&](int& m) {
    seen.push_back(m);
    // `b` is removed before its turn and is skipped, while `d` joins during the walk and waits for
    // the next one. The first walk sees 1 and 3, the second 1, 3 and 4.
    if (m == 1) members.Remove(b);
    if (m == 3) members.Add(d);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_EQ(members.Size(), 3u);
  EXPECT_EQ(members.First(), &a);
  seen.clear();
  members.ForEach([&](int& m) { seen.push_back(m); });
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 4}));
  EXPECT_FALSE(members.Contains(b));
}

}  // namespace
}  // namespace engine::testing
