// Which familiars and plants stand where, what a tap on one does, and how the manager follows the catch, the
// light and weather, the location and the lifetimes. Over the packaged groups, templates and windows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "collecting_fixture.h"
#include "core/random_utils.h"
#include "engine/ui/button.h"

namespace collecting {
namespace {

using app::Location;
using app::UnlockID;
using engine::LogLevel;
using Lines = std::vector<std::string>;

// Two place bits at once, given to the points that AddPoints makes. The filter test builds its
// lake points with AddPoint directly.
constexpr Location kStreet = Location::Urban | Location::OpenField;

// The constructor builds both windows and resolves the manager before a test body runs, so points
// added later meet a manager that already exists. The helpers then ask that manager what stands
// where, because the random draw decides which points are filled and with what.
struct CollectablesManagerTest : testing::CollectingFixture, ::testing::Test {
  CollectablesManagerTest() {
    OpenTheWindows();
    Manager();
  }
  // Points in front of the heroine (she stands at the origin, the camera looks along +z), started.
  std::vector<CollectableSpawnPoint*> AddPoints(CollectableType type, int count, UnlockID unlock = UnlockID::UL_City,
                                                float z = 3.f) {
    // The name joins the kind, the index in this call and z, so the first familiar at z 3 is
    // "Familiar0_3.000000". A second batch of the same kind needs another z to get names of its
    // own. Along x the points run from -1 upwards: four of them stand at -1, 0, 1 and 2.
    std::vector<CollectableSpawnPoint*> points;
    for (int i = 0; i < count; ++i)
      points.push_back(AddPoint(core::EnumToString(type) + std::to_string(points.size()) + "_" + std::to_string(z),
                                type, unlock, kStreet, {static_cast<float>(i) - 1.f, 0.f, z}));
    Step(0.1f);  // the points start and register; what they receive starts in the next frame
    Step(0.1f);
    return points;
  }
  static int Occupied(CollectablesManager& manager, const std::vector<CollectableSpawnPoint*>& points) {
    int occupied = 0;
    for (auto* point : points) occupied += manager.CollectableAt(*point) ? 1 : 0;
    return occupied;
  }
  // The first collectable found in the order of the points, or null when all are empty. Tests that
  // go on to use it assert on null or rely on their points having just been filled.
  CollectibleBehaviour* StandingOn(const std::vector<CollectableSpawnPoint*>& points) {
    for (auto* point : points)
      if (CollectibleBehaviour* standing = Manager().CollectableAt(*point)) return standing;
    return nullptr;
  }
  // Looks up the point by comparing pointers. Pass a collectable that is standing: a null would
  // match the first empty point instead of giving null.
  CollectableSpawnPoint* PointOf(const std::vector<CollectableSpawnPoint*>& points, const CollectibleBehaviour* c) {
    for (auto* point : points)
      if (Manager().CollectableAt(*point) == c) return point;
    return nullptr;
  }
  // Goes through the collectable's own icon, so a test covers the road from icon to manager and
  // not just the manager's part.
  void Tap(CollectibleBehaviour& collectable) { collectable._collectIcon->ProcessTap(); }
  std::int32_t Charge(ToolType type) { return Model().GetCharge(type); }
};

TEST_F(CollectablesManagerTest, EachKindKeepsItsShareOfPointsOccupiedOnceItsToolIsOwned) {
  auto familiars = AddPoints(CollectableType::Familiar, 4);
  auto plants = AddPoints(CollectableType::Plant, 5, UnlockID::UL_City, 5.f);
  EXPECT_EQ(Manager().RegisteredCount(), 9u);
  EXPECT_EQ(Occupied(Manager(), familiars) + Occupied(Manager(), plants), 0);  // no tools yet
  GiveTools(10, 10);
  // The points registered before there were tools, so the manager has to be told of the change.
  // Only the camera is named in this call, yet both kinds are expected to be filled after it.
  Manager().OnToolChanged(ToolType::CameraCharge, app::CurrencyType::Soft);
  EXPECT_EQ(Occupied(Manager(), familiars), 2);  // ceil(0.5 x 4)
  EXPECT_EQ(Occupied(Manager(), plants), 3);     // ceil(0.5 x 5)
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "[CollectablesManager] Spawned "));
  // Each stands under its point, named after its group.
  CollectibleBehaviour* standing = StandingOn(familiars);
  ASSERT_NE(standing, nullptr);
  EXPECT_EQ(standing->GetNode().GetName(), standing->CollectibleGroup()->Name);
  EXPECT_EQ(&standing->GetTransform().GetParent()->GetNode(), &PointOf(familiars, standing)->GetNode());
  // Registering a point twice changes nothing.
  Manager().Register(*familiars[0]);
  // Still 4 + 5 = 9: a repeated registration must not raise the count, since the share of occupied
  // points is worked out from the number of points.
  EXPECT_EQ(Manager().RegisteredCount(), 9u);
}

TEST_F(CollectablesManagerTest, PointsOfAnUnlockStillToComeRegisterAndFillWhenItCompletes) {
  GiveTools(10, 10);
  // Must be set before the points start. An id without a state counts as complete, and the points
  // would then register at once.
  unlocks->states[UnlockID::UL_City_ParkGate] = progress::UnlockState::InProgress;
  auto gated = AddPoints(CollectableType::Familiar, 2, UnlockID::UL_City_ParkGate);
  EXPECT_EQ(Manager().RegisteredCount(), 0u);
  unlocks->Complete(UnlockID::UL_Forest);  // another unlock: each point tests its own
  EXPECT_EQ(Manager().RegisteredCount(), 0u);
  unlocks->Complete(UnlockID::UL_City_ParkGate);
  EXPECT_EQ(Manager().RegisteredCount(), 2u);
  // ceil(0.5 x 2) = 1. Registering through the completed unlock is enough to fill the share; no
  // tool change is announced here.
  EXPECT_EQ(Occupied(Manager(), gated), 1);
  // Destroyed with their scene: unregistered.
  for (auto* point : gated) world.Destroy(point->GetNode());
  // Destroy is followed by a frame before the count is read, so the points have gone through their
  // removal by then.
  Step(0.1f);
  EXPECT_EQ(Manager().RegisteredCount(), 0u);
}

TEST_F(CollectablesManagerTest, TheGroupFilterFollowsPlaceUnlocksLightAndWeather) {
  // Holds back the groups that need the park gate; without a state the gate would count as
  // complete.
  unlocks->states[UnlockID::UL_City_ParkGate] = progress::UnlockState::InProgress;
  auto familiars = AddPoints(CollectableType::Familiar, 1);
  std::set<std::string> clear, rain;
  // One call draws one group at random, so the filter is seen through many draws. A group that is
  // filtered out may not turn up even once in 300, while an allowed one has to turn up at least
  // once. The result is used without a null check, so some group must fit this point.
  for (int i = 0; i < 300; ++i) clear.insert(Manager().GetSuitableCollectibleGroup(*familiars[0])->Name);
  nature->Weather(app::Weather::Rain);
  for (int i = 0; i < 300; ++i) rain.insert(Manager().GetSuitableCollectibleGroup(*familiars[0])->Name);
  EXPECT_FALSE(clear.contains("drizzlewing"));  // rain only
  EXPECT_TRUE(rain.contains("drizzlewing"));
  EXPECT_FALSE(clear.contains("nightmoth"));    // night only
  EXPECT_FALSE(clear.contains("bridgetoad"));   // needs the park gate too
  EXPECT_TRUE(clear.contains("bustlebee"));
  EXPECT_FALSE(clear.contains("lampwick"));     // mornings only; it is afternoon
  day->LightCycle(app::LightCycle::Morning);
  // The weather goes back to clear so that the time of day is the only thing that differs from the
  // first set.
  nature->Weather(app::Weather::Clear);
  std::set<std::string> morning;
  for (int i = 0; i < 300; ++i) morning.insert(Manager().GetSuitableCollectibleGroup(*familiars[0])->Name);
  EXPECT_TRUE(morning.contains("lampwick"));
  // A point of no place the groups know gets nothing; one of two unlock bits needs both.
  auto* lake = AddPoint("Lake", CollectableType::Familiar, UnlockID::UL_City, Location::Lake, {});
  // The lake point is asked about straight after it is made, without a frame in between. The
  // filter works from the point's own fields and does not need it to be registered.
  EXPECT_EQ(Manager().GetSuitableCollectibleGroup(*lake), nullptr);
  unlocks->states[UnlockID::UL_City_ParkGate] = progress::UnlockState::Complete;
  auto* bridge = AddPoint("Bridge", CollectableType::Familiar, UnlockID::UL_City_ParkGate, Location::Lake, {});
  std::set<std::string> atTheBridge;
  // The null check is needed here, unlike in the loops above, because a lake point may get no
  // group at all.
  for (int i = 0; i < 100; ++i)
    if (auto* group = Manager().GetSuitableCollectibleGroup(*bridge)) atTheBridge.insert(group->Name);
  EXPECT_TRUE(atTheBridge.contains("bridgetoad"));
}

TEST_F(CollectablesManagerTest, TheWeightsFollowQuestsAndTheSpellAndAWeightOfZeroIsNeverDrawn) {
  // One group of weight zero beside one with weight. Over 1000 draws the first may not come up,
  // even when the random number falls on the very edge between them.
  std::vector<const app::CollectibleGroup*> streetPlants{groups->GetByID("ghostsprig"), groups->GetByID("curbfern")};
  for (int i = 0; i < 1000; ++i)
    EXPECT_EQ(Manager().GetRandomCollectibleGroupByWeight(streetPlants)->Name, "curbfern");
  const std::vector<const app::CollectibleGroup*> bee{groups->GetByID("bustlebee"), groups->GetByID("curbfern")};
  // The subseasons double records the weights handed to it on each draw. The thousand draws above
  // are dropped so that the comparison below sees five entries, one for each call.
  subseasons->handed.clear();
  Manager().GetRandomCollectibleGroupByWeight(bee);
  quests->collecting = {"bustlebee"};
  Manager().GetRandomCollectibleGroupByWeight(bee);
  quests->markedMissing = {"bustlebee"};
  Manager().GetRandomCollectibleGroupByWeight(bee);  // no spell yet
  // An output argument: it starts as Empty, so the check after the cast shows that CastSpell wrote
  // it.
  SpellEffect effect = SpellEffect::Empty;
  Manager().CastSpell(effect);
  EXPECT_EQ(effect, SpellEffect::SeekerEffectOn);
  Manager().GetRandomCollectibleGroupByWeight(bee);
  Manager().DisableSpell();
  Manager().GetRandomCollectibleGroupByWeight(bee);
  // In the order of the calls: plain weights; a quest that collects the bee makes 10 into 30; a
  // marked quest still missing it adds nothing without the spell; with the spell 30 becomes 3000;
  // once the spell is off it is 30 again. The fern is in no quest and stays at 10 throughout.
  EXPECT_EQ(subseasons->handed, (std::vector<std::vector<std::int32_t>>{
                                    {10, 10}, {30, 10}, {30, 10}, {3000, 10}, {30, 10}}));
  // Nothing to draw from, or nothing of weight: no group and no draw.
  collecting::testing::ScopedAnsweringRandom random;
  EXPECT_EQ(Manager().GetRandomCollectibleGroupByWeight({}), nullptr);
  EXPECT_EQ(Manager().GetRandomCollectibleGroupByWeight({groups->GetByID("ghostsprig")}), nullptr);
  // The scripted generator notes the bound of each number asked of it. An empty list shows that
  // the manager returned before drawing, both for no groups and for a total weight of zero.
  EXPECT_TRUE(random.state->bounds.empty());
}

TEST_F(CollectablesManagerTest, AFamiliarWithChargeIsPhotographedCollectedAndItsPointBlocked) {
  // The tools come before the points here, so the points are filled as they register and no tool
  // change has to be announced.
  GiveTools(10, 10);
  auto familiars = AddPoints(CollectableType::Familiar, 4);
  int opened = 0;
  Photo().PhotoPanelOpened += [&] { ++opened; };
  Lines collected;
  Character().CollectedCardSucccess += [&](CollectableType type, std::string name, std::int32_t stars) {
    collected.push_back(core::EnumToString(type) + " " + name + " " + std::to_string(stars));
  };
  CollectibleBehaviour* familiar = StandingOn(familiars);
  ASSERT_NE(familiar, nullptr);
  // The name is copied and the point looked up before the photograph, because the familiar no
  // longer stands on its point once it is collected.
  const std::string group = familiar->CollectibleGroup()->Name;
  CollectableSpawnPoint* point = PointOf(familiars, familiar);
  Tap(*familiar);
  EXPECT_EQ(Charge(ToolType::CameraCharge), 10);  // nothing spent by the tap
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Photo().CollectName, group);
  EXPECT_TRUE(Photo().View()->GetNode().ActiveSelf());
  EXPECT_EQ(Manager().ActivePoint(), point);
  // Put in place only now, after the points were filled from the seeded generator, so that the two
  // answers go to the photograph's own rolls.
  collecting::testing::ScopedAnsweringRandom random;
  random.Answer({0, 99});  // one star, not rare
  Photo().View()->_takePhotoButton->OnSubmit();
  EXPECT_EQ(collected, Lines{"Familiar " + group + " 1"});
  // The ordinary card is the first of the group's items; the second is the rare one, as the plant
  // test shows.
  EXPECT_EQ(Items().Inventory().GetQuantity(groups->GetByID(group)->ItemsId[0]), 1);
  EXPECT_EQ(Charge(ToolType::CameraCharge), 9);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "[CollectablesManager] Collected " + group + " 1"));
  EXPECT_EQ(Manager().CollectableAt(*point), nullptr);
  EXPECT_TRUE(Manager().IsBlocked(*point));
  EXPECT_EQ(Manager().ActivePoint(), nullptr);
  // The share is still ceil(0.5 x 4) = 2. One familiar is left and the blocked point may not be
  // used, so the new one stands on one of the two other free points.
  EXPECT_EQ(Occupied(Manager(), familiars), 2);  // topped up elsewhere
  // The card shows in the window; a second press rolls again and the manager ignores it.
  EXPECT_TRUE(Photo().View()->_card->GetNode().ActiveSelf());
  Photo().View()->_takePhotoButton->OnSubmit();
  EXPECT_EQ(collected.size(), 1u);
  // 60 s later the point is free again (no top-up of its own).
  clock->Advance(core::TimeSpan::FromSeconds(59));
  timer->Update();
  EXPECT_TRUE(Manager().IsBlocked(*point));
  clock->Advance(core::TimeSpan::FromSeconds(2));
  timer->Update();
  EXPECT_FALSE(Manager().IsBlocked(*point));
  EXPECT_EQ(Manager().CollectableAt(*point), nullptr);
}

TEST_F(CollectablesManagerTest, TooLittleChargeBringsTheLowChargeAlertWithTheRightAction) {
  struct Case {
    const char* label;
    CollectableType kind;
    bool batteries;
    const char* alert;
    int shopOpened;
    // The tools the HUD is asked to show once the alert is accepted; empty when the shop opens
    // instead.
    std::vector<ToolType> hudShown;
  };
  const Case cases[] = {
      {"camera, no batteries", CollectableType::Familiar, false,
       "low charge Your tool is out of charge. Buy batteries in the shop?", 1, {}},
      {"camera, batteries", CollectableType::Familiar, true, "low charge Your tool is out of charge. Use a battery?", 0,
       {ToolType::CameraCharge}},
      {"sickle, no batteries", CollectableType::Plant, false,
       "low charge Your tool is out of charge. Buy batteries in the shop?", 1, {}},
      {"sickle, batteries", CollectableType::Plant, true, "low charge Your tool is out of charge. Use a battery?", 0,
       {ToolType::ShovelCharge}},
  };
  GiveTools(10, 10);
  auto familiars = AddPoints(CollectableType::Familiar, 2);
  auto plants = AddPoints(CollectableType::Plant, 2, UnlockID::UL_City, 5.f);
  // The charge is taken away only after the points are filled. With none from the start there
  // might be nothing standing to tap.
  GiveTools(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one fixture, so the recorders and the batteries are reset before each;
    // otherwise a case would also count the calls of the one before.
    alerts->calls.clear();
    shopsManager->opened = 0;
    hud->shown.clear();
    Tools().Batteries.clear();
    // One battery of this id is enough to change the alert for either tool, as the camera and
    // sickle cases both show.
    if (c.batteries) Tools().Batteries.insert_or_assign("battery_small", 1);
    CollectibleBehaviour* collectable = StandingOn(c.kind == CollectableType::Familiar ? familiars : plants);
    ASSERT_NE(collectable, nullptr);
    Tap(*collectable);
    EXPECT_EQ(alerts->calls, Lines{c.alert});
    ASSERT_TRUE(alerts->action);
    // Runs the action that was passed with the alert, as accepting it would. It leads to the shop
    // without batteries and to the tool's charge on the HUD with them.
    alerts->action();
    EXPECT_EQ(shopsManager->opened, c.shopOpened);
    EXPECT_EQ(hud->shown, c.hudShown);
    // A tap that fails for lack of charge must leave no active point behind, or a later completion
    // could be taken for this collectable.
    EXPECT_EQ(Manager().ActivePoint(), nullptr);
    EXPECT_FALSE(Photo().View()->GetNode().ActiveSelf());
  }
}

TEST_F(CollectablesManagerTest, APlantIsCutWhileItsIconsStayHiddenAndAFamiliarTappedMeanwhileIsNotCutWithIt) {
  GiveTools(10, 10);
  auto familiars = AddPoints(CollectableType::Familiar, 2);
  auto plants = AddPoints(CollectableType::Plant, 2, UnlockID::UL_City, 5.f);
  auto* plant = dynamic_cast<PlantBehaviour*>(StandingOn(plants));
  ASSERT_NE(plant, nullptr);
  // Set by hand so that the card given at the end does not depend on chance.
  plant->IsRare = true;
  const std::string group = plant->CollectibleGroup()->Name;
  Tap(*plant);
  EXPECT_TRUE(plant->IconsAreDisabled());
  EXPECT_FALSE(plant->IconsShown());
  EXPECT_EQ(Cut().CollectName, group);
  EXPECT_TRUE(Cut().View()->GetNode().ActiveSelf());
  // A familiar tapped during the cut takes the active point; the cut's end then collects nothing.
  CollectibleBehaviour* familiar = StandingOn(familiars);
  // There is a single active point for both kinds. This tap moves it from the plant to the
  // familiar, so the cut that ends next no longer matches what is active.
  Tap(*familiar);
  // The end of the cut is raised by hand on the character control, since the heroine is a plain
  // node here and plays nothing.
  Character().CutPlantProgressComplete.Raise();
  // Charge is spent when something is collected, not when the cut starts or ends, so it is still
  // the full 10.
  EXPECT_EQ(Charge(ToolType::ShovelCharge), 10);
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "[CollectablesManager] Collected"));
  Photo().Hide();
  // Tapped again, the plant is cut: a rare plant gives the 4-star card.
  Tap(*plant);
  Character().CutPlantProgressComplete.Raise();
  EXPECT_EQ(Charge(ToolType::ShovelCharge), 9);
  // The second item of the group is its rare card, the counterpart of the first item checked in
  // the photograph test.
  EXPECT_EQ(Items().Inventory().GetQuantity(groups->GetByID(group)->ItemsId[1]), 1);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "[CollectablesManager] Collected " + group + " 4"));
  EXPECT_TRUE(Cut().View()->_card->GetNode().ActiveSelf());
  // A tap on the dark background dismisses the card; the popup stays until the next failed collect.
  Cut().View()->_fadeButton->OnSubmit();
  EXPECT_FALSE(Cut().View()->_card->GetNode().ActiveSelf());
  EXPECT_TRUE(Cut().View()->GetNode().ActiveSelf());
  // A completion with no cut running does nothing.
  Character().CutPlantProgressComplete.Raise();
  EXPECT_EQ(Charge(ToolType::ShovelCharge), 9);
}

TEST_F(CollectablesManagerTest, AWeatherChangeDropsWhatNoLongerFitsButTheOneBeingPhotographed) {
  GiveTools(10, 10);
  nature->Weather(app::Weather::Rain);
  auto familiars = AddPoints(CollectableType::Familiar, 8);
  // Stand a rain-only familiar on two points: the one photographed stays.
  std::vector<CollectibleBehaviour*> standing;
  for (auto* point : familiars)
    if (CollectibleBehaviour* c = Manager().CollectableAt(*point)) standing.push_back(c);
  // ceil(0.5 x 8) = 4, which leaves three to be dropped besides the one being photographed.
  ASSERT_EQ(standing.size(), 4u);
  const app::CollectibleGroup* drizzle = groups->GetByID("drizzlewing");
  // Overwrites whatever was drawn, so that each of the four stops fitting when the rain ends,
  // whichever groups the generator picked.
  for (CollectibleBehaviour* c : standing) c->CollectibleGroup(drizzle);
  Tap(*standing[0]);
  // Read before the weather changes, so that the check below asks about the same point even if the
  // manager were to move on.
  CollectableSpawnPoint* active = Manager().ActivePoint();
  nature->Weather(app::Weather::Clear);
  Step(0.1f);
  EXPECT_EQ(Manager().CollectableAt(*active), standing[0]);
  int rainOnly = 0;
  for (auto* point : familiars)
    if (CollectibleBehaviour* c = Manager().CollectableAt(*point)) rainOnly += c->CollectibleGroup() == drizzle;
  // Exactly the one being photographed. The redrawn ones cannot be of this group, because it no
  // longer passes the filter in clear weather.
  EXPECT_EQ(rainOnly, 1);
  EXPECT_EQ(Occupied(Manager(), familiars), 4);  // the others were drawn again
}

TEST_F(CollectablesManagerTest, LeavingTheLocationEmptiesTheManagerAndALateBlockTimerDoesNothing) {
  GiveTools(10, 10);
  auto familiars = AddPoints(CollectableType::Familiar, 2);
  CollectibleBehaviour* familiar = StandingOn(familiars);
  Tap(*familiar);
  collecting::testing::ScopedAnsweringRandom random;
  // Collects the familiar and thereby blocks its point, which leaves a 60 s timer running when the
  // location is left.
  Photo().View()->_takePhotoButton->OnSubmit();
  scenes->Start(app::Teleport::TELEPORT_CITY);
  EXPECT_EQ(Manager().RegisteredCount(), 0u);
  EXPECT_EQ(Manager().ActivePoint(), nullptr);
  Step(0.1f);
  // The old points are still in the world, but what stood under them must be gone after a frame.
  for (auto* point : familiars) EXPECT_EQ(point->GetTransform().GetChildCount(), 0);
  // A point of the next location, then the old block timer fires.
  auto next = AddPoints(CollectableType::Familiar, 1, UnlockID::UL_City, 8.f);
  clock->Advance(core::TimeSpan::FromSeconds(61));
  // Cleared just before the timer runs, so that the two log checks cover only what the late
  // callback writes.
  log.Clear();
  timer->Update();
  EXPECT_EQ(Manager().RegisteredCount(), 1u);
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Warning, ""));
  EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, ""));
  // Completions and taps for points that are gone do nothing.
  Manager().OnFamiliarPhotoComplete("bustlebee", 2);
  Character().CutPlantProgressComplete.Raise();
  // One charge went on the photograph before leaving. Neither of the two late completions may take
  // another.
  EXPECT_EQ(Charge(ToolType::CameraCharge), 9);
}

TEST_F(CollectablesManagerTest, TheFamiliarShowSpellRedrawsOnlyForAMarkedCollectQuestAndIsRestoredAtStart) {
  GiveTools(10, 10);
  auto familiars = AddPoints(CollectableType::Familiar, 4);
  // Holds one entry per point, null for the empty ones, so comparing it with the later list checks
  // both what stands and where.
  std::vector<CollectibleBehaviour*> before;
  for (auto* point : familiars) before.push_back(Manager().CollectableAt(*point));
  SpellEffect effect = SpellEffect::Empty;
  Manager().CastSpell(effect);
  EXPECT_EQ(effect, SpellEffect::SeekerEffectOn);
  std::vector<CollectibleBehaviour*> after;
  for (auto* point : familiars) after.push_back(Manager().CollectableAt(*point));
  EXPECT_EQ(after, before);  // no marked Collect quest: nothing drawn again
  // The spell was already on. The second cast finds a marked quest of the Collect type, which is
  // what makes the manager draw again.
  quests->AddMarkedCollectQuest();
  Manager().CastSpell(effect);
  Step(0.1f);
  int kept = 0;
  // Points that were empty before are left out; otherwise null on both sides would count as
  // something kept.
  for (std::size_t i = 0; i < familiars.size(); ++i) kept += before[i] && Manager().CollectableAt(*familiars[i]) == before[i];
  EXPECT_EQ(kept, 0);
  EXPECT_EQ(Occupied(Manager(), familiars), 2);
  Manager().DisableSpell();
  EXPECT_FALSE(Manager().SeekerMagicIsEnabled());
  // Only the familiar spell may switch the seeker on when the running spells are handed over;
  // another spell leaves it off.
  Manager().OnMagicSpellsInvoked({{SpellType::TimeChange, SpellEffect::DarkDayTime}});
  EXPECT_FALSE(Manager().SeekerMagicIsEnabled());
  Manager().OnMagicSpellsInvoked({{SpellType::FamiliarShow, SpellEffect::SeekerEffectOn}});
  EXPECT_TRUE(Manager().SeekerMagicIsEnabled());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "SeekerEffectOnmagic effect was invoked."));
}

}  // namespace
}  // namespace collecting
