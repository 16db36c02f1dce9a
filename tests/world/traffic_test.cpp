// The crossing's lights, the cars on their paths and the stop points, in a scene built by the test: the
// heroine is a capsule moved by her transform, triggers are tested in the fixed step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/colliders.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/physics.h"
#include "engine/spline_follower.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "world/car_animation_controller.h"
#include "world/stop_manager.h"
#include "world/traffic_controller.h"
#include "../engine/recorder.h"

namespace world {
namespace {

using engine::LogLevel;

// Three separate layers let the collision table switch off a single pair: the crossing ignores
// cars but still notices the heroine.
constexpr int kPlayerLayer = 11;
constexpr int kCrossingLayer = 12;
constexpr int kCarLayer = 13;

// The log is a member, so it already captures during the constructor body and holds the warnings
// given at start. The heroine begins outside the zone, and nothing is on the road until a test
// walks her in.
struct TrafficTest : engine::testing::EngineFixture, ::testing::Test {
  engine::LogCapture log;
  TrafficController* crossing = nullptr;
  engine::Node* heroine = nullptr;
  StopManager* stops = nullptr;
  std::vector<engine::Node*> points;
  std::vector<engine::Node*> lamps;

  TrafficTest() {
    engine::Physics::SetLayerCollision(kCrossingLayer, kCarLayer, false);
    engine::Physics::SetLayerCollision(kCrossingLayer, kCrossingLayer, false);
    engine::Node* zone = world.CreateNode("Crossing");
    zone->SetLayer(kCrossingLayer);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    // The zone reaches 2 units from the origin along x and z, so a heroine at x = 20 is outside
    // and one at the origin is inside.
    box->size = {4.f, 2.f, 4.f};
    box->isTrigger = true;
    // The controller is filled before it is added to the node, so its lamps are set by the time
    // the component starts.
    auto made = std::make_shared<TrafficController>();
    // This order gives the numbers passed to On: 0 and 1 are the pedestrians' red and green, 2, 3
    // and 4 the cars' red, yellow and green.
    for (const char* name : {"PRed", "PGreen", "Red", "Yellow", "Green"}) lamps.push_back(world.CreateNode(name, zone));
    made->_trafficLight_P_Red = engine::Ref<engine::Node>::FromThis(lamps[0]);
    made->_trafficLight_P_Green = engine::Ref<engine::Node>::FromThis(lamps[1]);
    made->_trafficLight_Red = engine::Ref<engine::Node>::FromThis(lamps[2]);
    made->_trafficLight_Yellow = engine::Ref<engine::Node>::FromThis(lamps[3]);
    made->_trafficLight_Green = engine::Ref<engine::Node>::FromThis(lamps[4]);
    crossing = static_cast<TrafficController*>(zone->AddComponent(made));

    heroine = world.CreateNode("Heroine");
    heroine->SetLayer(kPlayerLayer);
    heroine->GetTransform().SetPosition({20.f, 0.f, 0.f});
    heroine->AddComponent<engine::CapsuleCollider>();

    // A lane of six control points along x, the stop points at p1, p2 and p3.
    for (int i = 0; i < 6; ++i) {
      points.push_back(world.CreateNode("p" + std::to_string(i)));
      // The points lie 10 apart at z = 30, well away from the crossing at the origin.
      points.back()->GetTransform().SetPosition({static_cast<float>(i) * 10.f, 0.f, 30.f});
    }
    engine::Node* lane = world.CreateNode("Lane");
    stops = lane->AddComponent<StopManager>();
    // Entry 0 of the stop list stands for points[1], entry 1 for points[2] and entry 2 for
    // points[3]. The tests mix both numberings.
    for (int i = 1; i <= 3; ++i) {
      auto* view = world.CreateNode("Stop" + std::to_string(i), lane)->AddComponent<PathPointView>();
      view->Point = engine::Ref<engine::Node>::FromThis(points[static_cast<std::size_t>(i)]);
      stops->_stopPointList.push_back(engine::Ref<PathPointView>::FromThis(view));
    }
    engine.Step(0.02f);  // starts: lights to their first state
  }

  // Makes a car that already knows its crossing, its stop points and, if wanted, its follower
  // before the component is added. Without a follower the reference stays empty, which is the case
  // the missing-parts test needs.
  CarAnimationController* Car(const std::string& name, bool withFollower = true) {
    engine::Node* node = world.CreateNode(name);
    node->SetLayer(kCarLayer);
    auto made = std::make_shared<CarAnimationController>();
    made->_trafficController = engine::Ref<TrafficController>::FromThis(crossing);
    made->_stopManager = engine::Ref<StopManager>::FromThis(stops);
    if (withFollower) {
      auto* follower = node->AddComponent<engine::SplineFollower>();
      for (engine::Node* p : points) follower->controlPoints.push_back(engine::Ref<engine::Node>::FromThis(p));
      follower->speed = CarAnimationController::kCruiseSpeed;
      made->_splineController = engine::Ref<engine::SplineFollower>::FromThis(follower);
    }
    // The cast holds because the component handed in is the CarAnimationController made above.
    return static_cast<CarAnimationController*>(node->AddComponent(made));
  }

  // Only moves the transform. The entry or exit is noticed in the next engine step, so a call to
  // Step follows each walk.
  void Walk(const glm::vec3& to) { heroine->GetTransform().SetPosition(to); }
  void Run(float seconds, float dt = 0.05f) {
    // The small margin absorbs rounding in the summed time. Run(0.9) takes 18 steps of 0.05; if
    // the sum came out just under 0.9, a plain comparison would add a 19th.
    for (float t = 0.f; t < seconds - 1e-4f; t += dt) engine.Step(dt);
  }
  bool On(int lamp) const { return lamps[static_cast<std::size_t>(lamp)]->ActiveSelf(); }
};

TEST_F(TrafficTest, TheCarLightTurnsYellowForItsWaitThenRedAndBackThroughYellowToGreen) {
  EXPECT_TRUE(On(0)) << "pedestrian red at start";
  EXPECT_FALSE(On(1));
  EXPECT_TRUE(On(4)) << "car green at start";
  std::vector<bool> onRoad;
  crossing->TrafficAction.Subscribe([&](bool on) { onRoad.push_back(on); });
  Walk({0.f, 0.f, 0.f});
  engine.Step(0.05f);
  // Comparing the whole list also shows that one entry is announced once, not in each step she
  // stays.
  EXPECT_EQ(onRoad, std::vector<bool>{true});
  EXPECT_TRUE(On(3));
  EXPECT_FALSE(On(2));
  EXPECT_FALSE(On(4));
  // At most 0.95 s have passed since the entry here, and at least 1.05 s after the next run, so
  // the two checks enclose the one-second yellow.
  Run(0.9f);
  EXPECT_TRUE(On(3)) << "still yellow just before a second";
  Run(0.15f);
  EXPECT_TRUE(On(2)) << "red";
  EXPECT_FALSE(On(3));
  EXPECT_TRUE(On(1)) << "pedestrians green";
  EXPECT_FALSE(On(0));
  Walk({20.f, 0.f, 0.f});
  engine.Step(0.05f);
  EXPECT_EQ(onRoad, (std::vector<bool>{true, false}));
  EXPECT_TRUE(On(3));
  Run(1.05f);
  EXPECT_TRUE(On(4));
  EXPECT_TRUE(On(0));
}

TEST_F(TrafficTest, AnEntryAndAnExitWithinTheWaitBothRunAndTheLaterSetsTheColour) {
  Walk({0.f, 0.f, 0.f});
  engine.Step(0.05f);
  Run(0.3f);
  Walk({20.f, 0.f, 0.f});
  engine.Step(0.05f);
  Run(0.8f);
  EXPECT_TRUE(On(2)) << "the entry's change ended first: red";
  Run(0.4f);
  EXPECT_TRUE(On(4)) << "then the exit's: green";
  EXPECT_FALSE(On(2));
}

TEST_F(TrafficTest, CarsStopAtTheStopPointsInTurnAndAllRunAgainWhenTheHeroineLeaves) {
  // Three cars at different places of the lane: each passes p1 first in turn.
  std::vector<CarAnimationController*> cars;
  for (int i = 0; i < 4; ++i) cars.push_back(Car("Car" + std::to_string(i)));
  // The heroine has to be on the road before StopObject is called, because a car asked to stop on
  // an empty road drives on.
  Walk({0.f, 0.f, 0.f});
  engine.Step(0.05f);
  // Cars pass p1 in one lap; the first takes p1, and later cars meet their free point further on.
  cars[0]->StopObject(*points[1]);
  EXPECT_TRUE(stops->_stopPointList[0]->IsBusy);
  cars[1]->StopObject(*points[1]);
  EXPECT_FALSE(cars[1]->Flag("SpeedDec")) << "p1 is taken: the free point is p2";
  cars[1]->StopObject(*points[2]);
  cars[2]->StopObject(*points[3]);
  EXPECT_TRUE(stops->_stopPointList[2]->IsBusy);
  // All busy: a fourth is matched against the first point again.
  cars[3]->StopObject(*points[2]);
  EXPECT_FALSE(cars[3]->Flag("SpeedDec"));
  // With all three points taken the match starts over at p1, so two cars may share a point; p2 was
  // refused just before for that reason.
  cars[3]->StopObject(*points[1]);
  EXPECT_TRUE(cars[3]->Flag("SpeedDec"));
  // Slowing down takes a second, so after 1.1 s the speed is exactly 0 and not merely close to it.
  Run(1.1f);
  for (CarAnimationController* car : cars) {
    EXPECT_EQ(car->Speed(), 0.f);
    EXPECT_TRUE(car->Flag("Stop"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[CarAnimationController] " + car->GetNode().GetName() + " stopped"));
  }
  Walk({20.f, 0.f, 0.f});
  engine.Step(0.05f);
  // Her leaving frees the points in the same step, before the cars are back at cruising speed.
  for (PathPointView* view : {stops->_stopPointList[0].Get(), stops->_stopPointList[1].Get()}) EXPECT_FALSE(view->IsBusy);
  Run(1.05f);
  for (CarAnimationController* car : cars) {
    EXPECT_EQ(car->Speed(), CarAnimationController::kCruiseSpeed);
    // Of the four flags only "Run" may be left set; the others belong to phases that have ended.
    EXPECT_TRUE(car->Flag("Run"));
    EXPECT_FALSE(car->Flag("SpeedInc"));
    EXPECT_FALSE(car->Flag("SpeedDec"));
    EXPECT_FALSE(car->Flag("Stop"));
  }
}

TEST_F(TrafficTest, ACarStillSlowingDownWhenTheHeroineLeavesSpeedsUpAndNoRoutineFights) {
  CarAnimationController* car = Car("Car");
  Walk({0.f, 0.f, 0.f});
  engine.Step(0.05f);
  car->StopObject(*points[1]);
  // Half of the one-second slow-down, so the speed is strictly between 10 and 0 when she leaves.
  Run(0.5f);
  const float halfway = car->Speed();
  EXPECT_LT(halfway, 10.f);
  EXPECT_GT(halfway, 0.f);
  Walk({20.f, 0.f, 0.f});
  engine.Step(0.05f);
  Run(1.f);
  EXPECT_EQ(car->Speed(), 10.f) << "from its current speed to 10 within a second";
  EXPECT_TRUE(car->Flag("Run"));
  EXPECT_FALSE(car->Flag("SpeedDec"));
  EXPECT_FALSE(car->Flag("SpeedInc"));
  // The speed is already back at 10. A slow-down still alive beside the speed-up would pull it
  // down during this extra second.
  Run(1.f);
  EXPECT_EQ(car->Speed(), 10.f) << "no slow-down left running";

  // A stop during a speed-up holds.
  car->_splineController.Get()->speed = 2.f;
  car->ChangeState(CarActionEnum::IncreaseSpeed);
  car->StopImmediately();
  Run(0.5f);
  EXPECT_EQ(car->Speed(), 0.f);
  EXPECT_TRUE(car->Flag("Stop"));
}

TEST_F(TrafficTest, ACarAboveCruisingSpeedKeepsItWhenAskedToSlowDown) {
  CarAnimationController* car = Car("Fast");
  // 14 is above the cruising speed of 10. The request to slow down leaves such a speed untouched,
  // with no drop to 10 and no ramp towards 0.
  car->_splineController.Get()->speed = 14.f;
  car->ChangeState(CarActionEnum::DecreaseSpeed);
  Run(0.5f);
  EXPECT_EQ(car->Speed(), 14.f);
}

TEST_F(TrafficTest, AnythingEnteringTheCarsTriggerStopsItAndTheCrossingNeverHearsACar) {
  // The car's layer is shut out from the crossing only, so its own trigger can still meet the
  // heroine.
  CarAnimationController* car = Car("Car");
  auto* trigger = car->GetNode().AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 2.f;
  std::vector<bool> onRoad;
  crossing->TrafficAction.Subscribe([&](bool on) { onRoad.push_back(on); });
  // The car drives through the crossing zone: its layer does not meet the crossing's.
  car->GetNode().GetComponent<engine::SplineFollower>()->speed = 0.f;
  engine.Step(0.05f);  // the follower starts at its first point; then the test places the car
  car->GetNode().GetTransform().SetPosition({0.f, 0.f, 0.f});
  engine.Step(0.05f);
  EXPECT_TRUE(onRoad.empty());
  EXPECT_TRUE(On(4));
  // One unit from the centre is inside both the car's sphere of radius 2 and the zone's half width
  // of 2, so a single step sets off both triggers.
  Walk({1.f, 0.f, 0.f});
  engine.Step(0.05f);
  EXPECT_TRUE(car->Flag("Stop")) << "the heroine entered the car's trigger";
  EXPECT_EQ(onRoad, std::vector<bool>{true}) << "and the crossing's";
}

TEST_F(TrafficTest, MissingPartsWarnOnceNamingTheObjectAndTheRestWorks) {
  CarAnimationController* car = Car("Lonely", false);
  engine.Step(0.05f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CarAnimationController] 'Lonely' has no path follower"));
  // With no follower there is no speed to change, and the call still has to return normally.
  car->StopObject(*points[1]);
  EXPECT_FALSE(car->Flag("SpeedDec")) << "nobody on the road";
  engine::Node* zone = world.CreateNode("Bare");
  auto* bare = zone->AddComponent<TrafficController>();
  engine.Step(0.05f);
  // Matches a part of the text only, as the message may say more after the lamp's name.
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "[TrafficController] 'Bare' has no lamp _trafficLight_P_Red"));
  // No expectation follows: the test passes if switching the light returns with every lamp
  // reference empty.
  bare->SwitchMainTrafficLight(TrafficColor::Red);
}

}  // namespace
}  // namespace world
