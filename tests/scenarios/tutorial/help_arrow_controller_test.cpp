/*
 * Checks when the help arrow is shown and where it points, using a fake manager whose Place and
 * Remove act as scenes registering and dropping objects. Between OnInjected and OnDispose, such a
 * change makes the controller search again for the enabled id and signal OnEnableChanged. The
 * fixture counts those signals, so the tests can tell whether a search ran even when the arrow
 * stays hidden.
 */
#include "scenarios/tutorial/help_arrow_controller.h"

#include <gtest/gtest.h>

#include "scenarios/fake_interactive_objects.h"

namespace scenarios {
namespace {

using world::InteractiveObjectID;

struct HelpArrowControllerTest : ::testing::Test {
  std::shared_ptr<testing::FakeInteractiveObjects> objects = std::make_shared<testing::FakeInteractiveObjects>();
  HelpArrowController arrow;
  int changes = 0;

  HelpArrowControllerTest() {
    // The manager and the counting handler come before OnInjected, because that call already runs
    // the first search.
    arrow.InteractiveObjectsManager = objects;
    arrow.OnEnableChanged().Subscribe([this] { ++changes; });
    arrow.OnInjected();
  }
  ~HelpArrowControllerTest() override { arrow.OnDispose(); }
};

TEST_F(HelpArrowControllerTest, AnUnreachableTargetIsHiddenUntilAScenesRegistrationsBringItIn) {
  EXPECT_EQ(changes, 1) << "the first search runs when injected";
  arrow.EnableArrow(InteractiveObjectID::NPC_BusStop_Girls);
  EXPECT_FALSE(arrow.IsArrowEnabled());
  // The next location registers the girls' teleporter (the manager answers with its position).
  objects->Place(InteractiveObjectID::NPC_BusStop_Girls, {4.f, 0.f, -2.f});
  EXPECT_TRUE(arrow.IsArrowEnabled());
  EXPECT_EQ(arrow.ArrowTarget(), glm::vec3(4.f, 0.f, -2.f));
  // Then the girls themselves, without a further call.
  objects->Place(InteractiveObjectID::NPC_BusStop_Girls, {1.f, 0.f, 1.f});
  EXPECT_EQ(arrow.ArrowTarget(), glm::vec3(1.f, 0.f, 1.f));
  // One signal each for the injection, the enabling and the two placements. Enabling counts
  // although the target was not found and the arrow stayed hidden.
  EXPECT_EQ(changes, 4);
}

TEST_F(HelpArrowControllerTest, DisablingHidesAtOnceAndKeepsTheLastTarget) {
  objects->Place(InteractiveObjectID::NPC_BusStop_Girls, {1.f, 0.f, 1.f});
  arrow.EnableArrow(InteractiveObjectID::NPC_BusStop_Girls);
  const int before = changes;
  arrow.DisableArrow();
  EXPECT_FALSE(arrow.IsArrowEnabled());
  EXPECT_EQ(arrow.ArrowTarget(), glm::vec3(1.f, 0.f, 1.f));
  EXPECT_EQ(changes, before + 1);
  // A lost target hides the arrow and keeps the position found last, too.
  arrow.EnableArrow(InteractiveObjectID::NPC_BusStop_Girls);
  objects->Remove(InteractiveObjectID::NPC_BusStop_Girls);
  EXPECT_FALSE(arrow.IsArrowEnabled());
  EXPECT_EQ(arrow.ArrowTarget(), glm::vec3(1.f, 0.f, 1.f));
  // The latest call wins.
  objects->Place(InteractiveObjectID::NPC_City_Cat, {7.f, 0.f, 7.f});
  arrow.EnableArrow(InteractiveObjectID::NPC_City_Cat);
  EXPECT_EQ(arrow.ArrowTarget(), glm::vec3(7.f, 0.f, 7.f));
}

TEST_F(HelpArrowControllerTest, DisposingStopsTheSearchAndNoManagerMeansHidden) {
  // The fixture's destructor disposes again, so OnDispose has to bear a second call.
  arrow.OnDispose();
  const int before = changes;
  objects->Place(InteractiveObjectID::NPC_BusStop_Girls, {1.f, 0.f, 1.f});
  EXPECT_EQ(changes, before);

  // Without a manager, injecting and enabling must both go through and simply leave the arrow
  // hidden.
  HelpArrowController alone;
  alone.OnInjected();
  alone.EnableArrow(InteractiveObjectID::NPC_BusStop_Girls);
  EXPECT_FALSE(alone.IsArrowEnabled());
}

}  // namespace
}  // namespace scenarios
