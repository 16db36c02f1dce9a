/*
 * Starts tweens, steps the engine by fixed frame times and reads back transforms, materials or
 * captured variables. Tweens advance only when a test calls Step or RunFrames, so handles and
 * callbacks can be set up first, and the elapsed time is the sum of the steps. A Tween handle
 * configures, completes or kills one tween, while calls by target also reach tweens whose handles
 * were dropped. Several tests turn to re-entrancy, with callbacks that start, kill, complete or
 * destroy things in the middle of an update. The card animation near the end combines this with a
 * sequence.
 */
#include "engine/tween/tween_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/glm_matchers.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/recorder.h"
#include "engine/transform.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// The engine base is constructed before the members, so the engine exists when the tweens
// reference is bound.
struct TweenTest : LongFrameEngineFixture, ::testing::Test {
  TweenManager& tweens = engine.GetTweens();
  Transform& MakeTransform(const std::string& name = "Node", Node* parent = nullptr) {
    return world.CreateNode(name, parent)->GetTransform();
  }
};

// Every kind of tween reaches its end value exactly when its duration has passed, starting from the value it
// found at its first frame, and is linear in between with Ease::Linear.
TEST_F(TweenTest, EachKindEndsOnItsValueAfterItsDuration) {
  auto material = std::make_shared<Material>("Lamp");
  material->SetFloat("_colorPower", 1.f);
  material->SetColor("_TintColor", {1.f, 0.5f, 0.f, 0.31f});
  float plain = 2.f;
  glm::vec2 plane{0.f, 0.f};
  Transform& parent = MakeTransform("Parent");
  parent.SetPosition({10.f, 0.f, 0.f});

  // One row of the table: make may pose the transform before it starts the tween, and read packs
  // the value into a vec4, so that floats, vectors and colours share the same comparison.
  struct Case {
    std::string name;
    std::function<Tween(Transform&)> make;
    std::function<glm::vec4(Transform&)> read;
    glm::vec4 half, end;
  };
  auto v3 = [](const glm::vec3& v) { return glm::vec4(v, 0.f); };
  auto rgba = [](const Color& c) { return glm::vec4(c.r, c.g, c.b, c.a); };
  Color background{1.f, 1.f, 1.f, 1.f};
  const std::vector<Case> cases = {
      {"Move", [&](Transform& t) { return tweens.Move(t, {4.f, 2.f, 0.f}, 1.f); },
       [&](Transform& t) { return v3(t.GetPosition()); }, {2.f, 1.f, 0.f, 0.f}, {4.f, 2.f, 0.f, 0.f}},
      {"LocalMove",
       [&](Transform& t) {
         // The parent stands at x 10. Reading the world x as fourth component shows that the move
         // works in local space: local x stays 0 while world x stays 10.
         t.SetParent(&parent, false);
         return tweens.LocalMove(t, {0.f, 2.f, 0.f}, 1.f);
       },
       [&](Transform& t) { return glm::vec4(t.GetLocalPosition(), t.GetPosition().x); }, {0.f, 1.f, 0.f, 10.f},
       {0.f, 2.f, 0.f, 10.f}},
      {"MoveY",
       [&](Transform& t) {
         // Non-zero x and z show that a move along y leaves the other two axes alone.
         t.SetPosition({3.f, 1.f, 5.f});
         return tweens.MoveY(t, -1.f, 1.f);
       },
       [&](Transform& t) { return v3(t.GetPosition()); }, {3.f, 0.f, 5.f, 0.f}, {3.f, -1.f, 5.f, 0.f}},
      {"LocalMoveY",
       [&](Transform& t) {
         t.SetLocalPosition({0.f, 15.f, 1.f});
         return tweens.LocalMoveY(t, 0.f, 1.f);
       },
       [&](Transform& t) { return v3(t.GetLocalPosition()); }, {0.f, 7.5f, 1.f, 0.f}, {0.f, 0.f, 1.f, 0.f}},
      {"Scale", [&](Transform& t) { return tweens.Scale(t, 1.6f, 1.f); },
       [&](Transform& t) { return v3(t.GetLocalScale()); }, {1.3f, 1.3f, 1.3f, 0.f}, {1.6f, 1.6f, 1.6f, 0.f}},
      {"MaterialFloat",
       [&](Transform&) { return tweens.MaterialFloat(*material, "_colorPower", 0.f, 1.f); },
       [&](Transform&) { return glm::vec4(material->GetFloat("_colorPower")); }, glm::vec4(0.5f), glm::vec4(0.f)},
      {"MaterialColor",
       [&](Transform&) { return tweens.MaterialColor(*material, "_TintColor", {1.f, 0.5f, 0.f, 0.f}, 1.f); },
       [&](Transform&) { return rgba(material->GetColor("_TintColor")); }, {1.f, 0.5f, 0.f, 0.155f},
       {1.f, 0.5f, 0.f, 0.f}},
      {"To colour",
       [&](Transform&) {
         return tweens.To([&] { return background; }, [&](const Color& c) { background = c; },
                          Color{0.f, 0.f, 1.f, 1.f}, 1.f);
       },
       [&](Transform&) { return rgba(background); }, {0.5f, 0.5f, 1.f, 1.f}, {0.f, 0.f, 1.f, 1.f}},
      {"To float",
       [&](Transform&) { return tweens.To([&] { return plain; }, [&](float v) { plain = v; }, 3.f, 1.f); },
       [&](Transform&) { return glm::vec4(plain); }, glm::vec4(2.5f), glm::vec4(3.f)},
      {"To vec2",
       [&](Transform&) {
         return tweens.To([&] { return plane; }, [&](const glm::vec2& v) { plane = v; }, glm::vec2{1.f, -1.f}, 1.f);
       },
       [&](Transform&) { return glm::vec4(plane, 0.f, 0.f); }, {0.5f, -0.5f, 0.f, 0.f}, {1.f, -1.f, 0.f, 0.f}},
  };
  // Four frames of 0.25 s make up each duration of 1 s: the half value is read at 0.5 s, the tween
  // is still active at 0.75 s and ends at 1 s. The half value is compared with a tolerance, the
  // end value exactly, since a tween must not stop a rounding error short of it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = MakeTransform(c.name);
    int completions = 0;
    Tween tween = c.make(t).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine.RunFrames(2, 0.25f);
    EXPECT_THAT(c.read(t), Near(c.half));
    engine.Step(0.25f);
    EXPECT_TRUE(tween.IsActive());
    engine.Step(0.25f);
    EXPECT_EQ(c.read(t), c.end) << "exactly the end value";
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completions, 1);
  }
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
  Transform& t = MakeTransform();
  tweens.Scale(t, 3.f, 1.f);
  engine.Step(0.5f);
  EXPECT_THAT(t.GetLocalScale(), Near(glm::vec3(2.5f)));  // 1 + 2 * 0.75
}

// A glide back started while a glide in still runs: both move the same position, the later one writing last
// in each frame; killing the target's tweens and snapping leaves exactly the snapped pose.
TEST_F(TweenTest, TwoTweensOfOnePositionBothRunTheLaterWritingLastAndAKillThenSnapHolds) {
  Transform& camera = MakeTransform("Camera");
  tweens.Move(camera, {10.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
  engine.Step(0.25f);
  tweens.Move(camera, {0.f, 0.f, 4.f}, 1.f).SetEase(Ease::Linear);
  engine.Step(0.25f);
  // The later tween is a quarter of the way to z 4 and pulls x back; the earlier alone would be at (5, 0, 0).
  EXPECT_NEAR(camera.GetPosition().z, 1.f, 1e-4f);
  // Whether the later tween starts from x 2.5 or from the 5 written earlier in this frame, a
  // quarter of the way to 0 leaves 1.875 or 3.75, both below 4.
  EXPECT_LT(camera.GetPosition().x, 4.f);
  EXPECT_EQ(tweens.ActiveCount(), 2u);
  EXPECT_EQ(tweens.KillTweensOf(camera), 2);
  camera.SetPosition({0.f, 3.f, -8.f});
  // One second is more than either tween had left, so a survivor would have moved the camera off
  // the snapped position.
  engine.RunFrames(10, 0.1f);
  EXPECT_THAT(camera.GetPosition(), Near(glm::vec3(0.f, 3.f, -8.f)));
}

TEST_F(TweenTest, RotateTurnsTheShortestWayOrBeyond360) {
  Transform& shortest = MakeTransform("Shortest");
  Transform& beyond = MakeTransform("Beyond");
  tweens.Rotate(shortest, {0.f, 0.f, 1360.f}, 1.f).SetEase(Ease::Linear);
  Tween spin = tweens.Rotate(beyond, {0.f, 0.f, 1360.f}, 1.f, RotateMode::Beyond360).SetEase(Ease::Linear);
  // The callback runs after the end value has been written. Without it the node would finish at
  // 280 degrees, so the 0 expected below proves that the callback has the last word.
  spin.OnComplete([&] { beyond.SetEulerAngles({0.f, 0.f, 0.f}); });
  engine.Step(0.1f);
  // 1360 is 280 degrees: the shortest way is -80 degrees; beyond 360 turns 1360 degrees in all.
  EXPECT_NEAR(shortest.GetEulerAngles().z, 352.f, 1e-3f);
  EXPECT_NEAR(beyond.GetEulerAngles().z, 136.f, 1e-3f);
  engine.Step(0.4f);
  EXPECT_NEAR(beyond.GetEulerAngles().z, 320.f, 1e-3f);  // 680 degrees
  engine.Step(0.5f);
  EXPECT_NEAR(shortest.GetEulerAngles().z, 280.f, 1e-3f);
  EXPECT_NEAR(beyond.GetEulerAngles().z, 0.f, 1e-3f) << "reset by the completion callback";

  Transform& photo = MakeTransform("Photo");
  // An angle of -20 degrees is read back as 340. The 30 frames cover the whole 3 s, so the default
  // ease plays no part in the result.
  tweens.Rotate(photo, {0.f, 0.f, -20.f}, 3.f);
  engine.RunFrames(30, 0.1f);
  EXPECT_NEAR(photo.GetEulerAngles().z, 340.f, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> values;  // at every 0.25 s frame of a 0.5 s linear tween from 0 to 1
    bool activeAfter;
  };
  // At 0.5 s a restarting tween already shows 0, the start of its next loop; only the end of its
  // last loop is seen as 1. Yoyo shows 1 there and runs back. The finite rows have one frame more
  // than their loops need, to show that the value then holds, and -1 loops without end.
  for (const Case& c : {Case{3, LoopType::Restart, {0.5f, 0.f, 0.5f, 0.f, 0.5f, 1.f, 1.f}, false},
                        Case{2, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.f}, false},
                        Case{-1, LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f, 0.5f, 0.f}, true}}) {
    SCOPED_TRACE(std::to_string(c.loops));
    float value = 0.f;
    int completions = 0;
    Tween tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completions; });
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      engine.Step(0.25f);
      seen.push_back(value);
    }
    EXPECT_EQ(seen, c.values);
    EXPECT_EQ(tween.IsActive(), c.activeAfter);
    EXPECT_EQ(completions, c.activeAfter ? 0 : 1);
    // This matters for the endless row: its lambdas refer to value and completions, which go out
    // of scope with this iteration, so the tween must not be updated in the next one.
    tween.Kill();
  }
}

TEST_F(TweenTest, AnEndlessLoopCompletesAtTheEndOfItsCurrentLoop) {
  Transform& arrow = MakeTransform();
  Tween bob = tweens.LocalMoveY(arrow, -0.25f, 0.5f).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo);
  engine.RunFrames(100, 0.1f);
  EXPECT_TRUE(bob.IsActive()) << "loops for ever";
  // Loops last 0.5 s, so 21 of them end at 10.5 s and the 22nd is 0.3 s old. Even-numbered loops
  // run backward.
  engine.Step(0.8f);  // 10.8 s: on the way back of the 22nd loop
  bob.Complete();
  EXPECT_FALSE(bob.IsActive());
  EXPECT_EQ(arrow.GetLocalPosition().y, 0.f) << "a backward loop ends on the start value";

  Transform& pulse = MakeTransform("Pulse");
  Tween grow = tweens.Scale(pulse, 2.f, 0.5f).SetLoops(-1, LoopType::Restart);
  // The tween is at 0.6 s, 0.1 s into its second loop, where the scale has gone back towards 1.
  // Completing carries this loop on to 2.
  engine.RunFrames(3, 0.2f);
  grow.Complete();
  EXPECT_EQ(pulse.GetLocalScale(), glm::vec3(2.f)) << "the end of the loop, not the start of the next";
}

TEST_F(TweenTest, ADelayWaitsAndTheStartValueIsTakenWhenItEnds) {
  float value = 0.f;
  int updates = 0;
  Tween tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f)
                    .SetEase(Ease::Linear)
                    .SetDelay(0.5f)
                    .OnUpdate([&] { ++updates; });
  engine.Step(0.25f);
  value = 5.f;  // changed while the tween waits
  // Only 0.45 s of the 0.5 s delay have passed, so neither the setter nor OnUpdate has been
  // called.
  engine.Step(0.2f);
  EXPECT_EQ(value, 5.f);
  EXPECT_EQ(updates, 0);
  engine.Step(0.3f);  // 0.25 s past the delay
  // The start is the 5 assigned during the wait, not the 0 from creation: 5 + (10 - 5) * 0.25 =
  // 6.25.
  EXPECT_FLOAT_EQ(value, 6.25f);
  engine.RunFrames(2, 0.25f);
  EXPECT_TRUE(tween.IsActive());
  engine.Step(0.25f);
  EXPECT_EQ(value, 10.f);
  EXPECT_FALSE(tween.IsActive());
  // One update in the frame that crosses the end of the delay, two in the next two frames and one
  // in the last; waiting frames do not count.
  EXPECT_EQ(updates, 4);
}

TEST_F(TweenTest, CallbacksCompleteAndKill) {
  Lines log;
  Transform& t = MakeTransform();
  Tween tween = tweens.Scale(t, 2.f, 1.f)
                    .OnUpdate([&] { log.push_back("update"); })
                    .OnComplete([&] { log.push_back("complete"); });
  engine.Step(0.1f);
  // Completing writes the end value and calls OnUpdate once more before OnComplete, hence the
  // second "update" in the log.
  tween.Complete();
  EXPECT_EQ(log, (Lines{"update", "update", "complete"})) << "the update callback sees the end value";
  EXPECT_EQ(t.GetLocalScale(), glm::vec3(2.f));
  tween.Complete();
  // Passing true asks for completion before the kill, but this tween has already ended, so its
  // callbacks stay silent.
  tween.Kill(true);
  engine.Step(0.1f);
  EXPECT_EQ(log.size(), 3u) << "completes once";

  log.clear();
  Tween killed = tweens.Scale(t, 3.f, 1.f).OnComplete([&] { log.push_back("never"); });
  engine.Step(0.1f);
  const glm::vec3 scale = t.GetLocalScale();
  killed.Kill();
  engine.RunFrames(20, 0.1f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(t.GetLocalScale(), scale) << "a killed tween stays where it was";

  // A tween completed before its first frame starts from the present value and ends at once.
  t.SetLocalScale(glm::vec3(1.f));
  Tween early = tweens.Scale(t, 0.8f, 0.25f).SetDelay(5.f);
  // Completing skips the 5 s delay as well.
  early.Complete();
  EXPECT_EQ(t.GetLocalScale(), glm::vec3(0.8f));
  EXPECT_TRUE(early.IsComplete());

  // A default-constructed handle refers to no tween. Its setters still return something to chain
  // on, and every call here is without effect.
  Tween empty;
  empty.SetEase(Ease::Linear).SetLoops(3).OnComplete([] {});
  empty.Complete();
  empty.Kill();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
  Transform& a = MakeTransform("A");
  Transform& b = MakeTransform("B");
  int completions = 0;
  auto count = [&] { ++completions; };
  tweens.Scale(a, 2.f, 1.f).OnComplete(count);
  tweens.LocalMove(a, {1.f, 0.f, 0.f}, 1.f).OnComplete(count);
  Tween onB = tweens.Scale(b, 2.f, 1.f).OnComplete(count);
  engine.Step(0.5f);
  // Both tweens of a are killed at half time without completing; the one on b is untouched.
  EXPECT_EQ(tweens.KillTweensOf(a), 2);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(onB.IsActive());

  // Completion callbacks run at once; a tween one of them starts for the same target keeps running.
  Tween again;
  // The callback adds a tween for the very target being completed. The call must settle beforehand
  // which tweens it covers: it returns 1, and the new tween stays active instead of being
  // completed in its turn.
  tweens.Scale(a, 4.f, 1.f).OnComplete([&] {
    ++completions;
    again = tweens.Scale(a, 1.f, 1.f);
  });
  EXPECT_EQ(tweens.CompleteTweensOf(a), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(a.GetLocalScale(), glm::vec3(4.f));
  EXPECT_TRUE(again.IsActive());
  // With true the tween is completed before it goes, so the count rises from 1 to 2. The next call
  // finds nothing left on b.
  EXPECT_EQ(tweens.KillTweensOf(b, true), 1);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(tweens.KillTweensOf(b), 0);

  // A value tween has the target it is given.
  float alpha = 1.f;
  // The target is the node and not its transform. The two count as different targets, so killing
  // by transform finds 0 tweens and killing by node finds 1.
  Tween fade = tweens.To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.f, 1.f).SetTarget(b.GetNode());
  EXPECT_EQ(tweens.KillTweensOf(b), 0);
  EXPECT_EQ(tweens.KillTweensOf(b.GetNode()), 1);
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
  Node* root = world.CreateNode("Root");
  Transform& child = MakeTransform("Child", root);
  int calls = 0;
  Tween move = tweens.Move(child, {5.f, 0.f, 0.f}, 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  auto material = std::make_shared<Material>();
  Tween glow = tweens.MaterialFloat(*material, "_Lightness", 3.06f, 1.f);
  float alpha = 1.f;
  Tween fade = tweens.To([&] { return alpha; }, [&](float v) { alpha = v; }, 0.f, 1.f).SetTarget(*root);
  engine.Step(0.1f);
  // The first frame has already called OnUpdate; starting again from 0 makes the later check cover
  // only what happens after the destruction.
  calls = 0;
  // The moved transform belongs to a child of root, so its tween has to notice that its target
  // went with the parent.
  Destroy(root);
  material.reset();
  EXPECT_FALSE(move.IsActive()) << "dead from the moment its target is";
  move.Complete();
  tweens.CompleteTweensOf(*root);
  engine.RunFrames(20, 0.1f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(glow.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsComplete());
  EXPECT_EQ(calls, 0) << "killed without callbacks";
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  // Destroyed at once by another tween's callback in the same update: the later tween never touches it.
  Node* doomed = world.CreateNode("Doomed");
  float value = 0.f;
  // This tween was created first and so has its turn first. It ends in the coming frame and
  // destroys the node before the scale tween is reached, which therefore has to check its target
  // at its own turn and not just at the start of the update.
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.1f).OnComplete([&] {
    DestroyImmediate(doomed);
  });
  Tween late = tweens.Scale(doomed->GetTransform(), 2.f, 1.f);
  engine.Step(0.1f);
  EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenTest, TweensRunOnScaledGameTime) {
  Transform& t = MakeTransform();
  Tween tween = tweens.Scale(t, 2.f, 1.f);
  engine.SetTimeScale(0.5f);
  // Seven frames at half speed give 7 * 0.25 * 0.5 = 0.875 s of game time; the eighth reaches 1 s.
  engine.RunFrames(7, 0.25f);
  EXPECT_TRUE(tween.IsActive());
  engine.Step(0.25f);
  EXPECT_FALSE(tween.IsActive());
  engine.SetTimeScale(0.f);
  Tween frozen = tweens.Scale(t, 1.f, 0.1f);
  // At time scale 0 even ten frames add nothing to a tween of 0.1 s, and the scale stays at 2.
  engine.RunFrames(10, 0.25f);
  EXPECT_TRUE(frozen.IsActive());
  EXPECT_EQ(t.GetLocalScale(), glm::vec3(2.f));
}

TEST_F(TweenTest, CallbacksMayStartKillAndCompleteOtherTweensDuringTheUpdate) {
  Transform& t = MakeTransform();
  float a = 0.f, b = 0.f, c = 0.f;
  // Declared ahead of the callbacks, which capture them by reference. They are assigned before or
  // during the step, and no callback runs until then.
  Tween second, third;
  tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.f, 0.1f).OnComplete([&] {
    second.Kill();
    third = tweens.To([&] { return c; }, [&](float v) { c = v; }, 1.f, 0.2f).SetEase(Ease::Linear);
  });
  second = tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f);
  // The callback reaches its own tween through the captured handle, which has been assigned by the
  // time the first update calls it.
  Tween scale = tweens.Scale(t, 2.f, 1.f).OnUpdate([&] { scale.Complete(); });
  engine.Step(0.1f);
  EXPECT_EQ(a, 1.f);
  EXPECT_EQ(b, 0.f) << "killed before its turn in the same update";
  EXPECT_EQ(c, 0.f) << "a tween started in a callback waits for the next frame";
  EXPECT_EQ(t.GetLocalScale(), glm::vec3(2.f)) << "completed from its own update callback";
  EXPECT_FALSE(scale.IsActive());
  engine.Step(0.1f);
  // The tween started in the callback has now run 0.1 s of its 0.2 s. It is the only one left: the
  // others have ended or were killed.
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenTest, CallbackExceptionsAreLoggedAndTheTweenGoesOn) {
  LogCapture log;
  float value = 0.f;
  Tween tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.2f)
                    .OnUpdate([] { throw std::runtime_error("update failed"); });
  engine.RunFrames(2, 0.1f);
  EXPECT_EQ(value, 1.f);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Tween] Exception in OnUpdate: update failed"));

  Tween failing = tweens.To([&] { return value; }, [](float) { throw std::runtime_error("no setter"); }, 0.f, 1.f);
  engine.Step(0.1f);
  EXPECT_FALSE(failing.IsActive()) << "a tween whose setter throws is killed";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Tween] Exception while setting the value: no setter"));
}

TEST_F(TweenTest, ShakeScaleSwingsAroundTheStartAndEndsOnIt) {
  Transform& t = MakeTransform();
  t.SetLocalScale(glm::vec3(1.f));
  // A fixed seed, set before the shake is created, makes the swings repeatable, so the lower bound
  // on the widest one does not depend on chance.
  engine.GetRandom().SetSeed(7);
  Tween shake = tweens.ShakeScale(t, 0.25f, glm::vec3(0.25f), 100, 90.f, false);
  float widest = 0.f;
  // These are 24 of the 25 frames that fill 0.25 s. The last frame follows separately, because
  // there the scale has to be back at exactly its start.
  for (int frame = 0; frame < 24; ++frame) {
    engine.Step(0.01f);
    const glm::vec3 offset = t.GetLocalScale() - glm::vec3(1.f);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LE(std::abs(offset[axis]), 0.25f + 1e-5f);
      widest = std::max(widest, std::abs(offset[axis]));
    }
  }
  EXPECT_GT(widest, 0.1f);
  engine.Step(0.01f);
  EXPECT_FALSE(shake.IsActive());
  EXPECT_EQ(t.GetLocalScale(), glm::vec3(1.f));
}

TEST_F(TweenTest, APathRunsFromThePositionAtItsStartThroughTheWaypoints) {
  Transform& card = MakeTransform();
  card.SetPosition({0.f, 0.f, 0.f});
  const std::vector<glm::vec3> waypoints = {{1.f, 1.f, 0.f}, {2.f, 0.f, 1.f}, {3.f, 2.f, 2.f}};
  int completions = 0;
  Tween fly = tweens.Path(card, waypoints, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
    ++completions;
  });
  card.SetPosition({-1.f, 0.f, 0.f});  // the path starts where the card is when the delay is over
  // This step uses up the delay exactly; the next one takes the card 0.01 s along a path that
  // begins at x -1, not at the 0 where it stood on creation.
  engine.Step(0.5f);
  engine.Step(0.01f);
  EXPECT_LT(glm::distance(card.GetPosition(), glm::vec3(-1.f, 0.f, 0.f)), 0.1f);
  // The closest approach to each waypoint is tracked over the flight, since no frame needs to land
  // exactly on an inner point.
  float nearest[3] = {1e9f, 1e9f, 1e9f};
  for (int frame = 0; frame < 98; ++frame) {
    engine.Step(0.01f);
    for (int w = 0; w < 3; ++w) nearest[w] = std::min(nearest[w], glm::distance(card.GetPosition(), waypoints[w]));
  }
  EXPECT_LT(nearest[0], 0.05f);
  EXPECT_LT(nearest[1], 0.05f);
  engine.Step(0.01f);
  EXPECT_EQ(card.GetPosition(), waypoints.back());
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(fly.IsActive());

  LogCapture log;
  // Without waypoints there is nothing to follow: the call logs an error and returns an invalid
  // handle.
  EXPECT_FALSE(tweens.Path(card, {}, 1.f).IsValid());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Tween] A path tween needs at least one waypoint"));
}

// The card of the photo and plant mini-games: grow, rest, then fly, spin and shrink; dismissing it completes
// whatever runs, and the end of the flight dismisses it too, re-entrantly.
struct CardAnimation {
  // Inside the initialisers the names in brackets mean the parameters, so the path is moved from
  // the argument into the member.
  CardAnimation(TweenManager& tweens, Transform& card, std::vector<glm::vec3> path)
      : tweens(tweens), card(card), path(std::move(path)) {}

  TweenManager& tweens;
  Transform& card;
  std::vector<glm::vec3> path;
  Sequence sequence;
  std::vector<Tween> tweeners;
  // Counts how often the flight has ended; the test demands exactly 1 however the card is
  // dismissed.
  int animationComplete = 0;
  int resets = 0;

  // Growing takes 1 s and resting 0.5 s; at 1.5 s the sequence's callback starts the flight, spin
  // and shrink, which end at 2.5 s. The callbacks capture this, so the object must stay alive
  // until its tweens have ended.
  void GoToPedia() {
    card.SetLocalScale({0.1f, 0.1f, 0.f});
    sequence = tweens.NewSequence();
    sequence.Append(tweens.Scale(card, 1.6f, 1.f)).AppendInterval(0.5f);
    sequence.OnComplete([this] {
      tweeners.push_back(tweens.Path(card, path, 1.f).SetEase(Ease::Linear).OnComplete([this] {
        ++animationComplete;
        DisableCard();
      }));
      tweeners.push_back(tweens.Rotate(card, {0.f, 0.f, 1360.f}, 1.f, RotateMode::Beyond360).OnComplete([this] {
        card.SetEulerAngles({0.f, 0.f, 0.f});
      }));
      tweeners.push_back(tweens.Scale(card, 0.f, 1.f));
    });
  }
  // The sequence goes first, because completing it runs the callback that fills tweeners, and the
  // loop then finishes those too. The end of the flight calls this method again from inside the
  // loop; that inner call completes the spin and the shrink and clears the list, so the outer loop
  // sees size 0 and stops.
  void ResetAnimation() {
    ++resets;
    if (sequence.IsValid()) sequence.Complete();
    // Counted anew at each step: completing one may add more.
    for (std::size_t i = 0; i < tweeners.size(); ++i) {
      // The handle is copied because completing it can clear the vector, which would leave a
      // reference to the element dangling.
      Tween t = tweeners[i];
      t.Complete();
    }
    tweeners.clear();
  }
  void DisableCard() { ResetAnimation(); }
};

TEST_F(TweenTest, CompletingInsideACompletionFinishesEverythingOnce) {
  // The card is dismissed while growing (0.3 s), while resting (1.2 s), in flight (1.8 s) or, with
  // -1, not at all. In the last case the flight ends by itself at about 2.5 s, well within the 40
  // frames of 0.1 s.
  for (float dismissAt : {0.3f, 1.2f, 1.8f, -1.f}) {
    SCOPED_TRACE(dismissAt);
    Transform& card = MakeTransform("Card");
    CardAnimation animation(tweens, card, {{1.f, 2.f, 0.f}, {3.f, 3.f, 0.f}});
    animation.GoToPedia();
    float elapsed = 0.f;
    for (int frame = 0; frame < 40; ++frame) {
      if (dismissAt >= 0.f && elapsed >= dismissAt) {
        animation.DisableCard();
        break;
      }
      engine.Step(0.1f);
      elapsed += 0.1f;
    }
    EXPECT_EQ(animation.animationComplete, 1) << "the flight ends exactly once";
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "nothing of the card is left running";
    EXPECT_EQ(card.GetPosition(), glm::vec3(3.f, 3.f, 0.f));
    EXPECT_EQ(card.GetLocalScale(), glm::vec3(0.f));
    EXPECT_NEAR(card.GetEulerAngles().z, 0.f, 1e-3f);
    EXPECT_TRUE(animation.tweeners.empty());
    // Further frames show that no leftover tween ends the flight a second time.
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(animation.animationComplete, 1);
  }
}

}  // namespace
}  // namespace engine::testing
