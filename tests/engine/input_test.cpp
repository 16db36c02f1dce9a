/*
 * Queues key, mouse and touch events on an Input, lets BeginFrame apply them, and checks what the
 * getters report for that one frame. A second event for the same key or finger is kept back until
 * the next BeginFrame, while first events of different fingers share a frame. Where several frames
 * matter, their state is recorded first and compared afterwards.
 */
#include <gtest/gtest.h>

#include "engine/input.h"

namespace engine::testing {
namespace {

TEST(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  Input input;
  // The press is queued as kBackKey but read back as Escape, so both must name the same key.
  input.QueueKey(kBackKey, true);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape)) << "queued events wait for the next input phase";

  struct Frame {
    bool down, held, up;
  };
  input.BeginFrame();
  // Press and release queued together land in two frames.
  input.QueueKey(KeyCode::Escape, false);
  input.QueueKey(KeyCode::Escape, true);
  std::vector<Frame> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back({input.GetKeyDown(KeyCode::Escape), input.GetKey(KeyCode::Escape), input.GetKeyUp(KeyCode::Escape)});
    input.BeginFrame();
  }
  // Frame 0 shows the kBackKey press, frame 1 the release, frame 2 the second press; frame 3 has
  // no event left, so the key is held but no longer down.
  const std::vector<Frame> expected{{true, true, false}, {false, false, true}, {true, true, false}, {false, true, false}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].down, expected[i].down) << "frame " << i;
    EXPECT_EQ(seen[i].held, expected[i].held) << "frame " << i;
    EXPECT_EQ(seen[i].up, expected[i].up) << "frame " << i;
  }
  EXPECT_TRUE(input.AnyKey());
}

TEST(InputTest, MouseButtonsAndPosition) {
  Input input;
  input.QueueMousePosition({10.f, 20.f});
  input.QueueMouseButton(0, true);
  input.QueueMouseButton(7, true);
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  // The press queued for button 7 leaves no trace, and asking for that button gives false.
  EXPECT_FALSE(input.GetMouseButton(7));
  EXPECT_EQ(input.MousePosition(), glm::vec2(10.f, 20.f));
  input.QueueMouseButton(0, false);
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(InputTest, TouchesMoveThroughTheirPhases) {
  Input input;
  input.QueueTouch(3, TouchPhase::Began, {1.f, 1.f});
  input.QueueTouch(3, TouchPhase::Moved, {4.f, 5.f});
  input.QueueTouch(8, TouchPhase::Began, {0.f, 0.f});

  struct Step {
    int count;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
  };
  std::vector<Step> steps;
  auto record = [&] {
    const Touch* t = input.FindTouch(3);
    steps.push_back({input.TouchCount(), t ? t->phase : TouchPhase::Canceled, t ? t->position : glm::vec2(-1.f),
                     t ? t->deltaPosition : glm::vec2(0.f)});
  };
  input.BeginFrame();
  record();
  input.BeginFrame();
  record();
  input.BeginFrame();
  record();
  input.QueueTouch(3, TouchPhase::Ended, {4.f, 5.f});
  input.BeginFrame();
  record();
  input.BeginFrame();
  record();

  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].phase, TouchPhase::Began);
  EXPECT_EQ(steps[0].count, 2);
  EXPECT_EQ(steps[1].phase, TouchPhase::Moved) << "the second event of a finger waits a frame";
  // Moving from (1, 1) to (4, 5) gives (3, 4); the next frame has no event, so its delta falls
  // back to zero.
  EXPECT_EQ(steps[1].delta, glm::vec2(3.f, 4.f));
  EXPECT_EQ(steps[2].phase, TouchPhase::Stationary);
  EXPECT_EQ(steps[2].delta, glm::vec2(0.f));
  EXPECT_EQ(steps[3].phase, TouchPhase::Ended);
  EXPECT_EQ(steps[4].count, 1) << "an ended touch is gone the frame after";
  // With finger 3 gone, finger 8 is at index 0: an index counts the touches present and is no
  // finger id.
  EXPECT_EQ(input.GetTouch(0).fingerId, 8);
  EXPECT_THROW(input.GetTouch(1), std::out_of_range);
}

TEST(InputTest, AnEventForAFingerThatIsNotDownBeginsIt) {
  Input input;
  input.QueueTouch(1, TouchPhase::Moved, {2.f, 2.f});
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
}

}  // namespace
}  // namespace engine::testing
