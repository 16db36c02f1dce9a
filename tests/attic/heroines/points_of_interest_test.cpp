// The attic's points of interest: which free point a heroine may take, the points' actions and the
// placement on a point.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "attic/heroines/attic_character_adjustment.h"
#include "attic/heroines/attic_lamp_switcher.h"
#include "attic/heroines/character_attic_agent.h"
#include "attic/heroines/point_of_interest_controller.h"
#include "attic/scene_components.h"
#include "core/di/scene_object_builder.h"
#include "core/random.h"
#include "core/random_utils.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/node.h"
#include "engine/render/renderer.h"
#include "engine/stand_in_components.h"
#include "engine/templates.h"
#include "../../app/scenes/scene_fixture.h"

namespace attic {
namespace {

using world::CharacterType;

// Lays out five points of interest from a template and four heroines as agents on nodes of their
// own, then drives them through the controller and the engine's clock. A point counts as held once
// its Character is set, and that decides both what the controller may draw and whether Enter and
// Leave do anything. The tests set holders directly on the points, so they can make any
// arrangement without walking an agent there. Effects that take time, the lamp and the placement,
// show after Advance has stepped the engine.
struct PointsOfInterestTest : app::testing::SceneFixture, ::testing::Test {
  core::di::SceneObjectBuilder container;
  PointOfInterestController* controller = nullptr;
  std::map<std::string, PointOfInterest*> points;
  std::map<CharacterType, CharacterAtticAgent*> agents;

  PointsOfInterestTest() {
    engine::RegisterStandInComponents();
    RegisterSceneComponents();
    // The shared pointer is built on an empty owner, so it refers to the container without owning
    // it. An owning pointer would have the container keep itself alive and would delete a member
    // of the fixture.
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    // These three starting values are what the lamp has to bring back when it is switched on
    // again.
    Put("Materials/Plafon.json", R"({"floats": {"_colorPower": 1.86}})");
    Put("Materials/Shaft.json", R"({"colors": {"_TintColor": [1, 0.5, 0.25, 0.31]}})");
    Put("Materials/Light.json", R"({"floats": {"_Lightness": 3.06}})");
    // Free alone; never Olvane's; Chair needs Stool free as well; Lamp switches three materials.
    Put("Prefabs/Pois.template", R"({"root": {"name": "Pois", "components": [{"type": "PointOfInterestController"}],
      "children": [
        {"name": "Sofa", "components": [{"type": "PointOfInterest", "fields": {"Type": 1}}]},
        {"name": "Guitar", "components": [{"type": "PointOfInterest", "fields": {"Type": 3, "IgnoreList": [2]}}]},
        {"name": "Chair", "components": [{"type": "PointOfInterest", "fields": {"Type": 4, "_poiClaster": ["Pois/Stool"]}},
                                          {"type": "AtticCharacterAdjustment", "fields": {"_adjustOnEnter": true,
                                           "_adjustOnExit": true, "_onEnterAdjustmentTime": 0.5}}]},
        {"name": "Stool", "position": [2, 0, 0], "components": [{"type": "PointOfInterest", "fields": {"Type": 0}}]},
        {"name": "Lamp", "components": [{"type": "PointOfInterest", "fields": {"Type": 5}},
          {"type": "AtticLampSwitcher", "fields": {"_plafon": "Pois/Lamp/Plafon", "_lightShaft": "Pois/Lamp/Shaft",
           "_plafonLight": "Pois/Lamp/Light", "_delay": 0.5, "_duration": 1}}],
         "children": [{"name": "Plafon", "components": [{"type": "Renderer", "fields": {"materials": ["Materials/Plafon"]}}]},
                      {"name": "Shaft", "components": [{"type": "Renderer", "fields": {"materials": ["Materials/Shaft"]}}]},
                      {"name": "Light", "components": [{"type": "Renderer", "fields": {"materials": ["Materials/Light"]}}]}]}]}})");
    // If the template fails to load, the controller stays null and the map of points stays empty;
    // the first test asserts both before it uses them.
    auto tpl = engine::Template::Load("Prefabs/Pois");
    engine::Node* node = tpl ? engine::Instantiate(*tpl) : nullptr;
    controller = node ? node->GetComponent<PointOfInterestController>() : nullptr;
    if (controller)
      for (const auto& p : controller->Points()) points[p->GetNode().GetName()] = p.Get();
    for (CharacterType h : {CharacterType::Tirelle, CharacterType::Ebrith, CharacterType::Olvane, CharacterType::Idrel})
      agents[h] = Node(core::EnumToString(h))->AddComponent<CharacterAtticAgent>();
  }
  // The points drawn for the heroine in many tries.
  std::set<std::string> Drawn(CharacterType heroine) {
    // The draw is random, so one call proves little: 200 tries collect the names that can come up
    // at all. A null result adds nothing, so an empty set means that no point was offered.
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i)
      if (PointOfInterest* p = controller->NextPointOfInterest(heroine)) names.insert(p->GetNode().GetName());
    return names;
  }
  void Advance(float seconds) {
    // The small margin absorbs float rounding in the summed steps, which could otherwise cost one
    // step too many. Advance(0.3f) makes three steps of 0.1 s.
    for (float t = 0.f; t < seconds - 1e-4f; t += 0.1f) engine.Step(0.1f);
  }
};

TEST_F(PointsOfInterestTest, OnlyFreePointsWithAFreeClusterThatDoNotIgnoreTheHeroineAreDrawn) {
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(points.size(), 5u);
  struct Case {
    const char* label;
    std::vector<std::pair<const char*, CharacterType>> held;
    CharacterType heroine;
    std::set<std::string> drawn;
  };
  // The chair drops out together with the stool in the third case although nobody holds the chair,
  // because its cluster names the stool. That leaves three of the five points.
  const Case cases[] = {
      {"all free", {}, CharacterType::Tirelle, {"Sofa", "Guitar", "Chair", "Stool", "Lamp"}},
      {"Olvane is ignored by the guitar", {}, CharacterType::Olvane, {"Sofa", "Chair", "Stool", "Lamp"}},
      {"a held cluster member keeps the chair", {{"Stool", CharacterType::Ebrith}}, CharacterType::Tirelle,
       {"Sofa", "Guitar", "Lamp"}},
      {"held points", {{"Sofa", CharacterType::Ebrith}, {"Lamp", CharacterType::Idrel}}, CharacterType::Tirelle,
       {"Guitar", "Chair", "Stool"}},
      {"nothing free",
       {{"Sofa", CharacterType::Ebrith}, {"Chair", CharacterType::Idrel}, {"Lamp", CharacterType::Tirelle},
        {"Guitar", CharacterType::Idrel}, {"Stool", CharacterType::Ebrith}},
       CharacterType::Olvane, {}},
  };
  // A fixed seed makes the draws repeatable. The generator is shared by the whole program, so the
  // previous one is kept and put back after the loop; the checks inside the loop do not return
  // early, so that line is reached.
  auto previous = core::RandomUtils::SetGenerator(std::make_unique<core::SystemRandom>(7));
  for (const Case& c : cases) {
    // The cases share one set of points, so the holders left by the case before must be cleared
    // first.
    for (auto& [name, point] : points) point->Character(nullptr);
    for (const auto& [name, heroine] : c.held) points.at(name)->Character(agents.at(heroine));
    EXPECT_EQ(Drawn(c.heroine), c.drawn) << c.label;
  }
  core::RandomUtils::SetGenerator(std::move(previous));
}

TEST_F(PointsOfInterestTest, EnteringOrLeavingAPointNobodyHoldsIsAnErrorAndRunsNoAction) {
  engine::LogCapture log;
  auto* lamp = points.at("Lamp")->GetNode().GetComponent<AtticLampSwitcher>();
  points.at("Lamp")->Enter();
  points.at("Lamp")->Leave();
  // One second runs past the lamp's delay of 0.5 s, so a switch that had been started by mistake
  // would have begun by now.
  Advance(1.f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Poi has no character attached on enter!"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Poi has no character attached on leave!"));
  EXPECT_TRUE(lamp->IsSwitchedOn());
}

TEST_F(PointsOfInterestTest, EachEntryOfTheLampSwitchesItAfterItsDelayTheFirstOneOff) {
  PointOfInterest* point = points.at("Lamp");
  auto* lamp = point->GetNode().GetComponent<AtticLampSwitcher>();
  auto material = [&](const char* child) { return point->GetNode().Find(child)->GetComponent<engine::Renderer>()->GetMaterial(); };
  point->Character(agents.at(CharacterType::Tirelle));
  point->Enter();
  // Still inside the delay of 0.5 s, so the lamp must not have changed yet.
  Advance(0.3f);
  EXPECT_TRUE(lamp->IsSwitchedOn());
  // Brings the total to 1.8 s, past the delay of 0.5 s and the fade of 1 s together, so the
  // materials have reached their end values.
  Advance(1.5f);
  EXPECT_FALSE(lamp->IsSwitchedOn());
  EXPECT_FLOAT_EQ(material("Plafon")->GetFloat("_colorPower"), 0.f);
  // Switched off does not mean zero everywhere: the lightness ends at 1, and the shaft loses its
  // alpha but keeps its colour.
  EXPECT_FLOAT_EQ(material("Light")->GetFloat("_Lightness"), 1.f);
  const engine::Color shaft = material("Shaft")->GetColor("_TintColor");
  EXPECT_FLOAT_EQ(shaft.a, 0.f);
  EXPECT_FLOAT_EQ(shaft.g, 0.5f);

  // The second heroine takes the point with no Leave in between, which shows that the switch
  // follows entries and not who makes them.
  point->Character(agents.at(CharacterType::Ebrith));
  point->Enter();
  Advance(2.f);
  EXPECT_TRUE(lamp->IsSwitchedOn());
  EXPECT_FLOAT_EQ(material("Plafon")->GetFloat("_colorPower"), 1.86f);
  EXPECT_FLOAT_EQ(material("Light")->GetFloat("_Lightness"), 3.06f);
  EXPECT_FLOAT_EQ(material("Shaft")->GetColor("_TintColor").a, 0.31f);
}

TEST_F(PointsOfInterestTest, ThePlacementGlidesOntoThePointAndAMissingExitPointKeepsHerRotation) {
  engine::LogCapture log;
  PointOfInterest* chair = points.at("Chair");
  chair->GetTransform().SetPosition({1.f, 0.f, 1.f});
  auto* adjustment = chair->GetNode().GetComponent<AtticCharacterAdjustment>();
  CharacterAtticAgent* agent = agents.at(CharacterType::Idrel);
  agent->GetTransform().SetPosition({0.f, 0.f, 0.f});
  adjustment->AdjustOnEnter(*agent);
  // The glide takes 0.5 s, so after 0.2 s she must be strictly between start and point. The next
  // 0.6 s go past the end, where the position has to match exactly and not just nearly.
  Advance(0.2f);
  const glm::vec3 midway = agent->GetTransform().GetPosition();
  EXPECT_GT(midway.x, 0.f);
  EXPECT_LT(midway.x, 1.f);
  Advance(0.6f);
  EXPECT_EQ(agent->GetTransform().GetPosition(), glm::vec3(1.f, 0.f, 1.f));

  // The template asks for an adjustment on exit but names no exit point, so the call has to report
  // the error and leave her rotation as it was.
  const glm::quat before = agent->GetTransform().GetRotation();
  adjustment->AdjustOnExit(*agent);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Requested exit point is null!"));
  EXPECT_EQ(agent->GetTransform().GetRotation(), before);
}

}  // namespace
}  // namespace attic
