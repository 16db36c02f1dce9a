/*
 * Covers overlap tests between world shapes, the enter and exit messages of trigger pairs, and a
 * follower that moves along a closed curve. The overlap cases are pure geometry and need no
 * engine. The trigger tests move nodes, advance the engine by one fixed step and compare the lines
 * that probes on both sides wrote. The follower test uses ordinary steps and checks the distance
 * covered and the control points reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/colliders.h"
#include "engine/physics.h"
#include "engine/spline_follower.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "recorder.h"

namespace engine::testing {
namespace {

// Writes "<node> enter <other>" / "<node> exit <other>".
class TriggerProbe final : public Behaviour, public ITriggerListener {
 public:
  // Has to point at a list before the first overlap, because the handlers use it without a check.
  // Body sets it in the same statement that adds the probe.
  std::vector<std::string>* lines = nullptr;
  void OnTriggerEnter(Collider& other) override { lines->push_back(GetNode().GetName() + " enter " + other.GetNode().GetName()); }
  void OnTriggerExit(Collider& other) override { lines->push_back(GetNode().GetName() + " exit " + other.GetNode().GetName()); }
};

TEST(OverlapTest, ShapesOverlapByTheirExactDistances) {
  const WorldSphere unit{{0.f, 0.f, 0.f}, 1.f};
  WorldBox box;
  box.centre = {0.f, 0.f, 0.f};
  box.half = {1.f, 1.f, 1.f};
  WorldBox turned = box;
  // Turned 45 degrees about y: its corner reaches sqrt(2) along x.
  const glm::quat q = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
  // A box is described by its centre, half sizes and axes, so turning it means rotating the three
  // axes while the half sizes stay.
  turned.axes = {q * glm::vec3(1.f, 0.f, 0.f), q * glm::vec3(0.f, 1.f, 0.f), q * glm::vec3(0.f, 0.f, 1.f)};
  struct Case {
    const char* what;
    WorldShape a;
    WorldShape b;
    bool overlap;
  };
  // Takes the box by value, so the shared boxes stay at the origin and only the returned copy is
  // moved.
  auto at = [](WorldBox b, glm::vec3 c) {
    b.centre = c;
    return b;
  };
  // The numbers sit close to the limit on both sides. Crossed capsules have radii adding up to
  // 0.6, so a gap of 0.5 overlaps and 0.7 does not. The two turned boxes overlap on world x and z,
  // where each reaches 1.414 and the centres are 2 apart. Along their own diagonal axis the
  // centres are 2.83 apart against half sizes of 1 + 1, so they are separate. The capsules next to
  // the box have both ends far above and below it, so testing end points alone would miss the hit.
  const Case cases[] = {
      {"spheres apart", unit, WorldSphere{{2.1f, 0.f, 0.f}, 1.f}, false},
      {"spheres crossing", unit, WorldSphere{{1.9f, 0.f, 0.f}, 1.f}, true},
      {"spheres touching do not overlap", unit, WorldSphere{{2.f, 0.f, 0.f}, 1.f}, false},
      {"sphere by a box face", WorldSphere{{2.5f, 0.f, 0.f}, 1.f}, box, false},
      {"sphere into a box face", WorldSphere{{1.9f, 0.f, 0.f}, 1.f}, box, true},
      {"sphere off a box corner", WorldSphere{{1.6f, 1.6f, 0.f}, 0.8f}, box, false},  // corner distance 0.85
      {"sphere on a box corner", WorldSphere{{1.5f, 1.5f, 0.f}, 0.8f}, box, true},     // 0.707
      {"sphere inside a box", WorldSphere{{0.2f, 0.f, 0.f}, 0.1f}, box, true},
      {"boxes side by side", box, at(box, {2.1f, 0.f, 0.f}), false},
      {"boxes crossing", box, at(box, {1.9f, 0.5f, 0.f}), true},
      {"a turned box's corner reaches", box, at(turned, {2.3f, 0.f, 0.f}), true},    // 2.3 - 1.414 < 1
      {"a turned box's corner stops short", box, at(turned, {2.5f, 0.f, 0.f}), false},
      {"boxes apart on a cross axis", at(turned, {0.f, 0.f, 0.f}), at(turned, {2.f, 0.f, 2.f}), false},
      {"capsule along a sphere", WorldCapsule{{-3.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, 0.5f}, WorldSphere{{2.f, 1.2f, 0.f}, 0.8f}, true},
      {"capsule past a sphere's end", WorldCapsule{{-3.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, 0.5f}, WorldSphere{{4.f, 0.f, 0.f}, 0.4f}, false},
      {"crossed capsules", WorldCapsule{{-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.3f}, WorldCapsule{{0.f, 0.5f, -1.f}, {0.f, 0.5f, 1.f}, 0.3f}, true},
      {"crossed capsules apart", WorldCapsule{{-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 0.3f}, WorldCapsule{{0.f, 0.7f, -1.f}, {0.f, 0.7f, 1.f}, 0.3f}, false},
      {"capsule beside a box", WorldCapsule{{1.4f, -3.f, 0.f}, {1.4f, 3.f, 0.f}, 0.3f}, box, false},
      {"capsule through a box", WorldCapsule{{1.2f, -3.f, 0.f}, {1.2f, 3.f, 0.f}, 0.3f}, box, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.what;
    // Swapping the arguments reaches the mixed pairs, such as sphere and box, in the other order;
    // the answer must not depend on it.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
  // The segments cross at right angles when seen from above, at x = 1, z = 0. There the first is
  // at y = 0 and the second at y = 1, so the distance is 1 and lies between inner points, not
  // ends.
  EXPECT_FLOAT_EQ(DistanceSegmentSegment({0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {1.f, 1.f, -1.f}, {1.f, 1.f, 1.f}), 1.f);
}

struct TriggersTest : EngineFixture, ::testing::Test {
  std::vector<std::string> lines;
  // Makes a node with a sphere collider and a probe. Solid bodies get a probe as well, since both
  // sides of a pair are told, whichever of them is the trigger.
  Node* Body(const std::string& name, glm::vec3 at, bool trigger, int layer = 0) {
    Node* node = world.CreateNode(name);
    node->SetLayer(layer);
    node->GetTransform().SetPosition(at);
    auto* sphere = node->AddComponent<SphereCollider>();
    sphere->isTrigger = trigger;
    node->AddComponent<TriggerProbe>()->lines = &lines;
    return node;
  }
  // Advances by exactly one fixed step length, the time the trigger checks need to run once.
  void Fixed() { engine.Step(engine.GetTime().fixedDeltaTime); }
};

TEST_F(TriggersTest, PairsEnterOnceExitOnceAndOnlyWithATriggerAndMeetingLayers) {
  Node* zone = Body("Zone", {0.f, 0.f, 0.f}, true, 12);
  Node* walker = Body("Walker", {5.f, 0.f, 0.f}, false, 11);
  Body("Solid", {0.f, 5.f, 0.f}, false, 0);
  Node* car = Body("Car", {-5.f, 0.f, 0.f}, true, 13);
  // Only the pair of layers 12 and 13 is switched off; each of them still meets layer 11, which is
  // the walker's.
  Physics::SetLayerCollision(12, 13, false);
  EXPECT_FALSE(Physics::GetLayerCollision(13, 12)) << "symmetric";
  Fixed();
  EXPECT_TRUE(lines.empty());
  walker->GetTransform().SetPosition({0.5f, 0.f, 0.f});
  car->GetTransform().SetPosition({-0.4f, 0.f, 0.f});
  // The second step finds the same overlaps and must add nothing: enter is reported when a pair
  // begins, not while it lasts.
  Fixed();
  Fixed();
  // The car meets the walker (layers 13 and 11) but never the zone.
  EXPECT_EQ(lines, (std::vector<std::string>{"Zone enter Walker", "Walker enter Zone", "Walker enter Car", "Car enter Walker"}));
  lines.clear();
  walker->GetTransform().SetPosition({5.f, 0.f, 0.f});
  Fixed();
  EXPECT_EQ(lines, (std::vector<std::string>{"Zone exit Walker", "Walker exit Zone", "Walker exit Car", "Car exit Walker"}));
  lines.clear();
  // Two plain colliders never make a pair.
  walker->GetTransform().SetPosition({0.f, 5.f, 0.f});
  Fixed();
  EXPECT_TRUE(lines.empty());
  (void)zone;
}

TEST_F(TriggersTest, AColliderDisabledOrDestroyedWhileOverlappingGivesTheExit) {
  Body("Zone", {0.f, 0.f, 0.f}, true);
  Node* a = Body("A", {0.2f, 0.f, 0.f}, false);
  Node* b = Body("B", {-0.2f, 0.f, 0.f}, false);
  Fixed();
  lines.clear();
  // No fixed step follows before the check, so the exits must come from within SetEnabled itself.
  a->GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(lines, (std::vector<std::string>{"Zone exit A", "A exit Zone"})) << "at once";
  lines.clear();
  world.DestroyImmediate(*b);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Zone exit B") << "the other side hears it";
  // The destroyed node's own probe may or may not still hear its exit, so one or two lines are
  // accepted, with the survivor's line first.
  EXPECT_LE(lines.size(), 2u);
  lines.clear();
  a->GetComponent<SphereCollider>()->SetEnabled(true);
  // Enabling reports nothing by itself; the overlap is found again by the next fixed step and
  // counts as a new enter.
  Fixed();
  EXPECT_EQ(lines, (std::vector<std::string>{"Zone enter A", "A enter Zone"}));
}

TEST_F(TriggersTest, AFollowerMovesAlongTheArcAndReportsEachControlPointItPasses) {
  std::vector<Ref<Node>> points;
  for (int i = 0; i < 4; ++i) {
    Node* point = world.CreateNode("P" + std::to_string(i));
    // A square of side 10.
    point->GetTransform().SetPosition({i == 1 || i == 2 ? 10.f : 0.f, 0.f, i >= 2 ? 10.f : 0.f});
    points.push_back(Ref<Node>::FromThis(point));
  }
  Node* car = world.CreateNode("Car");
  auto* follower = car->AddComponent<SplineFollower>();
  follower->controlPoints = points;
  follower->loop = true;
  follower->resolution = 20;
  std::vector<std::string> passed;
  follower->ControlPointPassed.Subscribe([&](Node& point) { passed.push_back(point.GetName()); });
  engine.Step(0.1f);  // starts at the first point, speed 0: nothing moves
  EXPECT_EQ(car->GetTransform().GetPosition(), glm::vec3(0.f));
  const float lap = follower->Length();
  EXPECT_GT(lap, 39.f) << "the curve bulges a little past the square's 40";
  EXPECT_LT(lap, 48.f);
  follower->speed = 10.f;
  // 30 steps of 0.1 at speed 10 make 30 units. By symmetry P3 lies at three quarters of the lap,
  // which is beyond 30 for a lap longer than 40, so only P1 and P2 have been passed.
  for (int i = 0; i < 30; ++i) engine.Step(0.1f);  // 30 units
  EXPECT_NEAR(follower->Distance(), 30.f, 1e-3f);
  EXPECT_EQ(passed, (std::vector<std::string>{"P1", "P2"}));
  // Another 20 units make 50 in total, more than the upper bound of 48 for a lap. The distance
  // wraps to 50 minus the lap, still short of P1, so P0 is the last point reported.
  for (int i = 0; i < 20; ++i) engine.Step(0.1f);  // past the end of the lap
  EXPECT_EQ(passed, (std::vector<std::string>{"P1", "P2", "P3", "P0"})) << "the lap closes on the first point";
  EXPECT_NEAR(follower->Distance(), 50.f - lap, 1e-3f);
  follower->speed = 0.f;
  const glm::vec3 stopped = car->GetTransform().GetPosition();
  engine.Step(0.1f);
  EXPECT_EQ(car->GetTransform().GetPosition(), stopped);
}

}  // namespace
}  // namespace engine::testing
