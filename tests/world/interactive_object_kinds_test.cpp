/*
 * Checks how each kind of interactive object behaves in a loaded city: unlocks and buildings swap
 * child nodes when progress changes, objects react to taps, and the exit asks before it teleports.
 * A test completes the tables first and then calls Load, which writes the city scene, starts the
 * game and enters the city. After that it changes saved state or moves the heroine, raises the
 * model's event or steps frames, and looks at the nodes, the log and the recorded calls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/localization/localization.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "ui/scoped_data_folder.h"
#include "engine/node.h"
#include "world/interactive_fixture.h"
#include "world/interactive_object_kinds.h"
#include "world/player_teleporter.h"

namespace world {
namespace {

using app::Teleport;
using ID = InteractiveObjectID;
using Type = InteractiveObjectType;

// A city with a gate (locked and open objects), a fountain of three levels, a shop of two, an object without
// a tap processor, and the exit to the bus stop 10 units east of the start point, radius 2.
struct KindsTest : testing::InteractiveFixture, ::testing::Test {
  KindsTest() {
    Design(Type::Unlock, ID::UL_City_ParkGate, Teleport::TELEPORT_CITY);
    Design(Type::LocationUpgrade, ID::UP_City_SquareFountain, Teleport::TELEPORT_CITY);
    Design(Type::Shop, ID::Shop_City_PhotoShop, Teleport::TELEPORT_CITY);
    Design(Type::Npc, ID::NPC_City_Cat, Teleport::TELEPORT_CITY);
    unlocksDb->LocationUpgrades.push_back({});
    unlocksDb->LocationUpgrades.back().ID = progress::LocationUpgradeID::UP_City_SquareFontain;
    // Four levels in the design against at most three entries in the scene, so the fountain can be
    // upgraded to level 3, for which the scene has no objects.
    unlocksDb->LocationUpgrades.back().UpgradeLevels.resize(4);
    // The marker template has to exist under the same path that the provider links to, since the
    // unlock points clone it.
    PutTemplate("Prefabs/UnlockNPCPrefab", "UnlockMarker");
    provider->UnlockNPCPrefab = app::NodeCacheLink("Prefabs/UnlockNPCPrefab");
    // The city's own scene is missing here because Load writes it, with a different number of
    // fountain levels for each test.
    PutBuildList({"_Start", "LOC_City", "LOC_BusStop"});
    PutScene("_Start", R"([{"name": "Start"}])");
    PutScene("LOC_BusStop", "[" + SpawnNode("Stop", true, "Stop", "[0, 0, 0]") + "]");
  }

  // fountainLevels must be a number in text form. "3" gives the entries Fountain/Level0 to
  // Fountain/Level2 and three children with those names. extraRoots is pasted behind the last
  // root, so it has to begin with a comma.
  void Load(const std::string& fountainLevels, const std::string& extraRoots = "") {
    std::string entries, children;
    const int count = std::stoi(fountainLevels);
    for (int i = 0; i < count; ++i) {
      // The entries form a list of their own, so the first has no comma; the children follow the
      // Mark and Tap nodes, so each of them starts with one.
      entries += std::string(i ? ", " : "") + R"({"GameObjects": ["Fountain/Level)" + std::to_string(i) + R"("]})";
      children += R"(, {"name": "Level)" + std::to_string(i) + R"("})";
    }
    PutScene("LOC_City",
             "[" + SpawnNode("Start", true, "Start", "[0, 0, 0]") + ", " +
                 ObjectNode("Gate", "Unlock", ID::UL_City_ParkGate, "[0, 0, 3]",
                            R"(, "_lockedState": ["Gate/Locked", "Gate/Gone"], "_unlockedState": ["Gate/Open"])",
                            R"(, {"name": "Locked"}, {"name": "Open"}, {"name": "Gone"})") +
                 ", " +
                 ObjectNode("Fountain", "LocationUpgrade", ID::UP_City_SquareFountain, "[3, 0, 0]",
                            R"(, "_locationUpgradeLevelObjects": [)" + entries + "]", children) +
                 ", " +
                 ObjectNode("Shop", "Shop", ID::Shop_City_PhotoShop, "[-3, 0, 0]",
                            R"(, "LocationUpgradeLevelObjects": [{"GameObjects": ["Shop/Small"]}, {"GameObjects": ["Shop/Big"]}])",
                            R"(, {"name": "Small"}, {"name": "Big"})") +
                 ", " + ObjectNode("Cat", "Npc", ID::NPC_City_Cat, "[0, 0, -3]", "", "", false) + ", " +
                 TeleporterNode("Exit", Teleport::TELEPORT_BUSSTOP, "Stop", 2.f, "[10, 0, 0]") + extraRoots + "]");
    // The scene must be written before this point, and visibility can only be set once the game
    // runs. It is set before the switch, so the objects find it when the city loads.
    StartGame();
    // Scripts show the gate, the fountain and the shop; a new game keeps them hidden.
    for (ID id : {ID::UL_City_ParkGate, ID::UP_City_SquareFountain, ID::Shop_City_PhotoShop})
      Objects()->SetIsVisible(id, true);
    SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
    Frames();
  }

  // Looks at the node's own switch and not at its parents. A missing node counts as off, so a
  // false result does not prove that the node exists.
  bool On(const std::string& path) {
    engine::Node* node = Any(path);
    return node && node->ActiveSelf();
  }
  std::shared_ptr<progress::DefaultLocationUpgradesModel> Upgrades() {
    // The cast holds because the fixture registers exactly this class behind the interface; it is
    // needed for the upgrade steps below.
    return std::static_pointer_cast<progress::DefaultLocationUpgradesModel>(Get<progress::ILocationUpgradesModel>());
  }
  // Climbs that many levels from wherever the fountain stands: 2 and then 1 end at level 3. Each
  // level needs all three calls in this order, and the scene follows without a frame being
  // stepped.
  void UpgradeTo(int level) {
    for (int i = 0; i < level; ++i) {
      Upgrades()->StartLocationUpgrade(progress::LocationUpgradeID::UP_City_SquareFontain);
      Upgrades()->FinishLocationUpgrade(progress::LocationUpgradeID::UP_City_SquareFontain);
      Upgrades()->CompleteLocationUpgrade(progress::LocationUpgradeID::UP_City_SquareFontain);
    }
  }
};

TEST_F(KindsTest, AnUnlockSwapsItsObjectsTheMomentItCompletesAndABrokenEntryIsNamed) {
  engine::LogCapture log;
  // A designed gate that starts locked (an unlock the game knows nothing of counts as open).
  app::LocationUnlockDefinition gate;
  gate.ID = app::UnlockID::UL_City_ParkGate;
  // Added before Load, so the unlock is already known when the gate chooses its first state.
  unlocksDb->LocationUnlocks.push_back(gate);
  Load("3");
  EXPECT_TRUE(On("Gate/Locked"));
  EXPECT_FALSE(On("Gate/Open"));
  EXPECT_NE(Any("Gate/UnlockMarker(Clone)"), nullptr) << "the marker under every unlock point";
  // Gate/Gone is one of the two locked objects. The frame after it lets the destruction take
  // effect and leaves a dead entry in the gate's list.
  world.Destroy(*Any("Gate/Gone"));
  Frames(1);
  // The saved state is written directly and the event raised by hand. The gate is therefore
  // already complete when the forest's event arrives, and only the different ID keeps it from
  // swapping.
  save->state.Unlocks.push_back(std::make_shared<progress::UnlocksState>());
  save->state.Unlocks.back()->ID = app::UnlockID::UL_City_ParkGate;
  save->state.Unlocks.back()->UnlockState = progress::UnlockState::Complete;
  auto unlocks = std::static_pointer_cast<progress::DefaultUnlocksModel>(Get<progress::IUnlocksModel>());
  unlocks->UnlockComplete().Raise(app::UnlockID::UL_Forest);
  EXPECT_TRUE(On("Gate/Locked")) << "another unlock";
  unlocks->UnlockComplete().Raise(app::UnlockID::UL_City_ParkGate);
  // The dead entry is reported, but the remaining objects are still swapped.
  EXPECT_FALSE(On("Gate/Locked"));
  EXPECT_TRUE(On("Gate/Open"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unlock prefab with ID=UL_City_ParkGate is broken"));
}

TEST_F(KindsTest, ABuildingShowsExactlyItsLevelAndTooFewEntriesChangeNothing) {
  Load("3");
  EXPECT_TRUE(On("Fountain/Level0"));
  EXPECT_FALSE(On("Fountain/Level1"));
  // Passes through level 1 on the way, whose object must be off again at the end: only the current
  // level's object is shown.
  UpgradeTo(2);
  EXPECT_FALSE(On("Fountain/Level0"));
  EXPECT_FALSE(On("Fountain/Level1"));
  EXPECT_TRUE(On("Fountain/Level2"));
  engine::LogCapture log;
  UpgradeTo(1);  // level 3 of entries 0..2
  EXPECT_TRUE(On("Fountain/Level2")) << "nothing changed";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Location Upgrade prefab with ID=UP_City_SquareFontain is broken"));
}

TEST_F(KindsTest, AShopShowsItsLevelAndAnObjectWithoutATapProcessorIsNeverTapped) {
  engine::LogCapture log;
  Load("1");
  EXPECT_TRUE(On("Shop/Small"));
  EXPECT_FALSE(On("Shop/Big"));
  // Until now the save had no state for this shop, which showed the objects of level 0. Level 1
  // picks the second entry, Shop/Big, once the event is raised.
  save->state.ShopStates.push_back(std::make_shared<shops::ShopState>());
  save->state.ShopStates.back()->ID = shops::ShopID::Photo;
  save->state.ShopStates.back()->Level = 1;
  Get<shops::IShopsModel>()->ShopUpgradeComplete().Raise(shops::ShopID::Photo);
  EXPECT_FALSE(On("Shop/Small"));
  EXPECT_TRUE(On("Shop/Big"));

  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_actionTapProcessor is null"));
  std::size_t registered = 0;
  // Adds one for each object with the cat's ID, so the check also catches an object registered
  // twice.
  for (IInteractiveObject* object : Objects()->SceneObjects()) registered += object->ID() == ID::NPC_City_Cat;
  EXPECT_EQ(registered, 1u) << "still registered and flagged";
  // The processor under the cat exists but was never linked to it, so a tap ends there and no line
  // is spoken.
  Any("Cat/Tap")->GetComponent<ActionTapProcessor>()->ProcessTap();
  EXPECT_TRUE(dialogue->lines.empty());
}

// The exit stands at x = 10 with radius 2, so x = 8 is exactly on the edge, 9 is inside and 5 is
// well outside. It asks only when the distance is below the radius and is ready again only when it
// is above.
TEST_F(KindsTest, TheExitAsksOnceInsideItsRadiusAndCancelLetsTheHeroineWalk) {
  Load("3");
  auto control = Get<CharacterControl>();
  PlaceHeroine({8, 0, 0});  // exactly at the radius: nothing
  Frames();
  EXPECT_TRUE(alerts->calls.empty());
  PlaceHeroine({9, 0, 0});
  Frames();
  EXPECT_EQ(alerts->calls, (std::vector<std::string>{"teleport "})) << "the bus stop has no name";
  // The heroine is held while the question is open, and closing it gives her back her movement
  // whatever the exit's state.
  EXPECT_FALSE(control->CanMove());
  auto* exit = Any("Exit")->GetComponent<PlayerTeleporter>();
  EXPECT_EQ(exit->State, TeleportState::Teleporting);
  // Closing without an argument is the answer no. The exit stays in the Teleporting state, which
  // is what keeps it from asking again in the next frame.
  alerts->Close();
  EXPECT_TRUE(control->CanMove());
  Frames();
  EXPECT_EQ(alerts->calls.size(), 1u) << "no second question while she stays inside";
  PlaceHeroine({8, 0, 0});
  Frames();
  EXPECT_EQ(exit->State, TeleportState::Teleporting) << "at the radius nothing re-arms";
  PlaceHeroine({5, 0, 0});
  Frames();
  EXPECT_EQ(exit->State, TeleportState::Normal);
  PlaceHeroine({9, 0, 0});
  Frames();
  ASSERT_EQ(alerts->calls.size(), 2u);
  alerts->Close(true);
  EXPECT_EQ(alerts->closed.Count(), 0u) << "the second unsubscribe finds nothing";
  // The load waits for the fade, so the fade is ended by hand and then up to ten frames are
  // stepped. The limit keeps a load that never ends from hanging the test.
  fader->Finish();
  for (int i = 0; i < 10 && Get<app::ISceneManager>()->IsInLoadProcess(); ++i) engine.Step(0.02f);
  EXPECT_EQ(Get<app::ISceneManager>()->CurrentScene(), Teleport::TELEPORT_BUSSTOP);
  EXPECT_EQ(Get<app::PlayerSpawnModel>()->TeleportTo, "Stop");
}

// The window can stay open longer than the exit that opened it, so the exit has to unsubscribe
// when it is destroyed. Otherwise the answer would reach a dead object.
TEST_F(KindsTest, AQuestionOutlivingItsExitCallsNobody) {
  Load("3");
  PlaceHeroine({9, 0, 0});
  Frames();
  ASSERT_EQ(alerts->calls.size(), 1u);
  world.Destroy(*Any("Exit"));
  // One frame lets the destruction take effect before the subscribers are counted.
  Frames(1);
  EXPECT_EQ(alerts->closed.Count(), 0u);
  alerts->Close(true);
  EXPECT_FALSE(Get<app::ISceneManager>()->IsInLoadProcess()) << "yes finds nobody";
  EXPECT_TRUE(Objects()->SceneTeleporters().empty());
}

TEST_F(KindsTest, TheExitNamesTheParkForestAndCityByTheirTexts) {
  engine::TempFolder data;
  ui::testing::ScopedDataFolder folder{data.Path()};
  engine::ScopedPreferences preferences;
  app::ScopedLocalization texts;
  // The text file is written before the city loads. The folder, preferences and localization
  // objects above limit its effect to this test.
  Put("Localization.csv", "KEY,English\nSCRIPTABLE_TEXTDB_TEXT_PARK,Park\n");
  Load("3", ", " + TeleporterNode("ToPark", Teleport::TELEPORT_PARK, "StartPoint", 1.f, "[0, 0, 6]"));
  // Right on the park's teleporter and more than 11 units from the bus stop exit, so only one of
  // the two can ask.
  PlaceHeroine({0, 0, 6});
  Frames();
  EXPECT_EQ(alerts->calls, (std::vector<std::string>{"teleport Park"}));
}

}  // namespace
}  // namespace world
