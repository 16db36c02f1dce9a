/*
 * Drives the packaged map window through its mediator and checks what the view then shows. The
 * fixture fills small design tables and a container, and Open brings the heroine to the bus stop
 * before showing the map. Tests then change the save state or the tables, raise the event that
 * announces the change, and read nodes below UI/MapView by path. The order matters: data goes in
 * before its event, because the window recomputes on events and not when it is merely reopened.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/definitions/definition_asset.h"
#include "attic/default_character_change_mediator.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "app/localization/localization.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "progress/fake_quests_model.h"
#include "tests/app/packaged_settings.h"
#include "ui/scene_components.h"
#include "ui/scoped_data_folder.h"
#include "world/interactive_fixture.h"
#include "world/map/map_mediator.h"

namespace world {
namespace {

using app::Teleport;
using app::UnlockID;
using ID = InteractiveObjectID;

using app::testing::PackagedText;

// Where id equals area the row is the area itself; otherwise it is a place inside that area. The
// slot orders the rows of the overview, and a slot of -1 keeps a place out of it.
app::LocationUnlockDefinition Area(const char* name, UnlockID id, UnlockID area, int slot) {
  app::LocationUnlockDefinition definition;
  definition.Name = name;
  definition.ID = id;
  definition.LocationId = area;
  definition.SlotNumber = slot;
  return definition;
}

app::CollectibleGroup Group(const char* name, app::CollectibleGroupType type, UnlockID opens, UnlockID habitat = {}) {
  app::CollectibleGroup group;
  group.Name = name;
  group.GroupType = type;
  group.OpenLocation = opens;
  group.UnlockID = habitat;
  group.GroupSprite = std::string("sprite_") + name;
  return group;
}

// The packaged map window over small design tables; the heroine at the bus stop.
struct MapTest : testing::InteractiveFixture, ::testing::Test {
  // Declared before dataFolder, whose initializer reads its path. Members are destroyed in
  // reverse, so the scoped folder ends before the directory it points to.
  engine::TempFolder data;
  ui::testing::ScopedDataFolder dataFolder{data.Path()};
  engine::ScopedPreferences preferences;
  app::ScopedLocalization localization;
  std::shared_ptr<progress::testing::FakeQuestsModel> quests = std::make_shared<progress::testing::FakeQuestsModel>();
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<app::UIAssociation> icons = std::make_shared<app::UIAssociation>();
  std::shared_ptr<attic::DefaultCharacterChangeMediator> chooser = std::make_shared<attic::DefaultCharacterChangeMediator>();
  engine::Node* uiRoot = nullptr;

  MapTest() {
    ui::RegisterSceneComponents();
    // City is the one key with a translation, so it reads "Old Town" while places such as Skate
    // and Pier appear under their raw names.
    Put("Localization.csv", "KEY,English\nCity,Old Town\n");
    Put("Prefabs/UI/MapView.template", PackagedText("Prefabs/UI/MapView.template"));
    provider->MapView = app::NodeCacheLink("Prefabs/UI/MapView");
    container.RegisterInstance<progress::IQuestsModel>(quests);
    container.RegisterInstance(groups);
    container.RegisterInstance(icons);
    container.RegisterInstance(std::shared_ptr<app::AtlasHolder>());
    container.RegisterInstance<attic::ICharacterChangeMediator>(chooser);
    container.RegisterSingleton<MapMediator>();
    // Ties the guide to the city, which is why marking this NPC for a quest lights QuestCity.
    objectsDb->Npcs.push_back({Teleport::TELEPORT_CITY, ID::NPC_City_Guide});
    objectsDb->Unlocks.push_back({Teleport::TELEPORT_PARK, ID::UL_Forest, UnlockID::UL_Forest});
    unlocksDb->LocationUnlocks = {Area("City", UnlockID::UL_City, UnlockID::UL_City, 0),
                                  Area("Forest", UnlockID::UL_Forest, UnlockID::UL_Forest, 0),
                                  Area("Park", UnlockID::UL_City_ParkGate, UnlockID::UL_City_ParkGate, 0)};
    // City starts open and the other two closed, so a test can tell an unlocked teleport button
    // from a locked one without completing anything.
    unlocksDb->LocationUnlocks[0].InitialUnlocked = true;
    // Park and Forest have no scene here, so tests can travel to the bus stop and the city alone.
    PutBuildList({"_Start", "LOC_BusStop", "LOC_City"});
    PutScene("_Start", R"([{"name": "Start"}])");
    // Neither scene names its spawn point "StartPoint", the name the tests pass to SwitchTo; the
    // points carry the StartPoint flag instead.
    PutScene("LOC_BusStop", "[" + SpawnNode("Stop", true, "Stop", "[0, 0, 0]") + "]");
    PutScene("LOC_City", "[" + SpawnNode("Gate", true, "Gate", "[0, 0, 0]") + "]");
    uiRoot = Node("UI");
    // The map view lives under this node, so it must outlast the scene switches made by Open and
    // by the tests.
    world.KeepAcrossSceneLoads(*uiRoot);
  }

  std::shared_ptr<MapMediator> Map() { return Get<MapMediator>(); }
  // Tables that should count from the first display must be changed before this call. The switch
  // comes before Show, so the heroine already has a location when the map appears.
  void Open() {
    StartGame();
    // Lives until the end of the function, so messages from the switch and from Show are captured
    // here too, and a capture made later by a test starts after them.
    engine::LogCapture quiet;
    Map()->Initialize(uiRoot->GetTransform());
    SwitchTo(Teleport::TELEPORT_BUSSTOP, "StartPoint");
    Map()->Show();
  }
  engine::Node* At(const std::string& path) { return Any("UI/MapView/" + path); }
  // A path without a node reads as off, just like a node under an inactive parent.
  bool On(const std::string& path) { return At(path) && At(path)->ActiveInHierarchy(); }
  // No null check: the path must exist and its node must carry a Text.
  std::string Label(const std::string& path) { return At(path)->GetComponent<engine::ui::Text>()->GetText(); }
  // Raises the button's event directly, with no pointer input and no check that the button is
  // visible.
  void Click(const std::string& path) { At(path)->GetComponent<engine::ui::Button>()->onClick.Raise(); }
  // The state is stored before the event is raised, so a listener that looks the unlock up finds
  // it complete.
  void Complete(UnlockID id) {
    save->state.Unlocks.push_back(std::make_shared<progress::UnlocksState>());
    save->state.Unlocks.back()->ID = id;
    save->state.Unlocks.back()->UnlockState = progress::UnlockState::Complete;
    Get<progress::IUnlocksModel>()->UnlockComplete().Raise(id);
  }
  // Every marker that is on, by name.
  std::vector<std::string> Markers() {
    std::vector<std::string> on;
    // Kinds form the outer loop, so expected lists run player, collectable, quest, and by place
    // within each kind.
    for (const char* kind : {"Player", "Collectable", "Quest"})
      for (const char* place : {"BusStop", "City", "Park", "Forest", "Attic"})
        if (On(std::string("Map/") + kind + place)) on.push_back(std::string(kind) + place);
    return on;
  }
};

TEST_F(MapTest, TheForestAndParkButtonsFollowTheirUnlocksAlsoWhileTheMapIsOpen) {
  Open();
  EXPECT_FALSE(On("Map/TeleportForest"));
  EXPECT_FALSE(On("Map/TeleportPark"));
  EXPECT_TRUE(On("Map/TeleportCity"));
  // Only the forest is completed; the park button staying off shows that the event opens its own
  // area and no other.
  Complete(UnlockID::UL_Forest);
  EXPECT_TRUE(On("Map/TeleportForest"));
  EXPECT_FALSE(On("Map/TeleportPark"));
}

TEST_F(MapTest, AButtonInvokesTheSpellAndTheCastTravelsOrEntersTheMainShop) {
  Open();
  int invoked = 0;
  Map()->OnTeleportInvoked() += [&] { ++invoked; };
  Click("Map/TeleportMainShop");
  EXPECT_EQ(invoked, 1);
  EXPECT_FALSE(Get<app::ISceneManager>()->IsInLoadProcess()) << "the click alone goes nowhere";
  collecting::SpellEffect effect = collecting::SpellEffect::Empty;
  // The click merely remembers the destination. The cast carries it out and reports Teleport
  // through the reference.
  Map()->CastSpell(effect);
  EXPECT_EQ(effect, collecting::SpellEffect::Teleport);
  EXPECT_EQ(shopsManager->calls, (std::vector<std::string>{"enter Main near"}));
  Click("Map/TeleportCity");
  // Reset so that the next check proves the second cast wrote the effect, not the first.
  effect = collecting::SpellEffect::Empty;
  Map()->CastSpell(effect);
  EXPECT_EQ(effect, collecting::SpellEffect::Teleport);
  EXPECT_TRUE(Get<app::ISceneManager>()->IsInLoadProcess());
  EXPECT_EQ(Get<app::PlayerSpawnModel>()->TeleportTo, "StartPoint");
  // Still the one call from the shop cast: travelling to the city does not enter the shop again.
  EXPECT_EQ(shopsManager->calls.size(), 1u);
  // Without a spell system the cooldown reads 0: the fillers are full.
  Frames(1);
  EXPECT_FLOAT_EQ(At("Map/TeleportCity/Filler")->GetComponent<engine::ui::Image>()->GetFillAmount(), 1.f);
}

TEST_F(MapTest, MarkersChangeOnRefreshesOnlyAndALookedUpCollectableStaysUntilTheNext) {
  Open();
  EXPECT_EQ(Markers(), (std::vector<std::string>{"PlayerBusStop"}));
  // No separate raise is needed here; marking alone brings the quest marker up.
  quests->Mark(ID::NPC_City_Guide);
  EXPECT_EQ(Markers(), (std::vector<std::string>{"PlayerBusStop", "QuestCity"}));
  Map()->Hide();
  Map()->Show();
  EXPECT_EQ(Markers(), (std::vector<std::string>{"PlayerBusStop", "QuestCity"})) << "opening again recomputes nothing";

  Map()->ShowCollectableLocation(Group("owl", app::CollectibleGroupType::Familiars, UnlockID::UL_Forest, UnlockID::UL_Forest));
  EXPECT_EQ(Markers(), (std::vector<std::string>{"PlayerBusStop", "CollectableForest", "QuestCity"}));
  Map()->Hide();
  Map()->Show();
  EXPECT_EQ(Markers().size(), 3u);
  // The refresh drops the looked-up collectable but keeps QuestCity, since the guide is still
  // marked.
  quests->changed.Raise();
  EXPECT_EQ(Markers(), (std::vector<std::string>{"PlayerBusStop", "QuestCity"}));
  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  EXPECT_EQ(Markers(), (std::vector<std::string>{"PlayerCity", "QuestCity"}));
}

TEST_F(MapTest, StarsNeedGroupsOfTheAreaItselfAndAnEmptyTableReadsZeroOfZero) {
  Open();
  // With no groups the total is 0, and the slider must read 0 instead of the result of dividing by
  // it.
  EXPECT_EQ(Label("Map/StarsLabel"), "0/0");
  EXPECT_FLOAT_EQ(At("Map/Progress")->GetComponent<engine::ui::Slider>()->GetValue(), 0.f);

  using T = app::CollectibleGroupType;
  groups->CollectibleGroups = {Group("lampwick", T::Familiars, UnlockID::UL_City), Group("moss", T::Plants, UnlockID::UL_City),
                               Group("kite", T::Familiars, UnlockID::UL_City_ParkGate),
                               Group("fern", T::Plants, UnlockID::UL_Forest),
                               Group("pier", T::Familiars, UnlockID::UL_City_Pier)};
  // The pier opens its own group: kept as designed, only groups that open at the area itself earn stars.
  unlocksDb->LocationUnlocks.push_back(Area("Pier", UnlockID::UL_City_Pier, UnlockID::UL_City, 1));
  // City earns its familiar star with lampwick but no plant star, as moss is not found. Forest
  // earns one with fern, and Park none without kite. Pier is found but belongs to the city's area,
  // so it adds to the total and not to the stars: 2 of 5.
  save->state.Pedia.Add("lampwick", 1);
  save->state.Pedia.Add("fern", 2);
  save->state.Pedia.Add("pier", 1);
  // The tables and the save changed while the map was open, so a refresh has to be raised before
  // the labels follow.
  quests->changed.Raise();
  EXPECT_EQ(Label("Map/StarsLabel"), "2/5") << "familiars open at 3 places, plants at 2, no upgrades";
  EXPECT_EQ(Label("Map/StarsCity/Label"), "1");
  EXPECT_EQ(Label("Map/StarsForest/Label"), "1");
  EXPECT_EQ(Label("Map/StarsPark/Label"), "0");
  EXPECT_FLOAT_EQ(At("Map/Progress")->GetComponent<engine::ui::Slider>()->GetValue(), 2.f / 5.f);
}

TEST_F(MapTest, TheOverviewListsTheAreasRowsInSlotOrderAndBackShowsTheMapAgain) {
  using T = app::CollectibleGroupType;
  // Pier stands before Skate in the table but has the higher slot, so the rows must come out as
  // City, Skate, Pier. Hut, at -1, gets no row.
  unlocksDb->LocationUnlocks = {Area("City", UnlockID::UL_City, UnlockID::UL_City, 0),
                                Area("Hut", UnlockID::UL_City_Hut, UnlockID::UL_City, -1),
                                Area("Pier", UnlockID::UL_City_Pier, UnlockID::UL_City, 2),
                                Area("Skate", UnlockID::UL_City_SkatePark, UnlockID::UL_City, 1)};
  unlocksDb->LocationUnlocks[0].InitialUnlocked = true;
  groups->CollectibleGroups = {Group("lampwick", T::Familiars, UnlockID::UL_City), Group("moss", T::Plants, UnlockID::UL_City)};
  save->state.Pedia.Add("lampwick", 1);
  // Gives Pier the upgrades 21, 23, 25 and 27, one more than the view has grade groups for.
  for (int i = 0; i < 4; ++i) {
    unlocksDb->LocationUpgrades.push_back({});
    unlocksDb->LocationUpgrades.back().ID = static_cast<progress::LocationUpgradeID>(21 + 2 * i);
    unlocksDb->LocationUpgrades.back().LocationID = UnlockID::UL_City_Pier;
    unlocksDb->LocationUpgrades.back().LocationSceneID = UnlockID::UL_City;
    unlocksDb->LocationUpgrades.back().UpgradeLevels.resize(1);
  }
  Open();
  Complete(UnlockID::UL_City_SkatePark);
  // Starts after Open, so the log holds just what showing the overview writes.
  engine::LogCapture log;
  Map()->ShowLocationInfo(UnlockID::UL_City);
  EXPECT_FALSE(On("Map"));
  EXPECT_TRUE(On("Overview"));
  EXPECT_EQ(Label("Overview/Title"), "Old Town");
  // City is open from the start and Skate was completed, while Pier is still locked; Hut is not
  // counted, hence 2 of 3.
  EXPECT_EQ(Label("Overview/Counter"), "(2/3)");
  EXPECT_EQ(Label("Overview/Row0/Name"), "Old Town");
  EXPECT_EQ(Label("Overview/Row1/Name"), "Skate");
  EXPECT_EQ(Label("Overview/Row2/Name"), "Pier");
  EXPECT_EQ(Label("Overview/Row3/Name"), "") << "a spare row";
  EXPECT_TRUE(On("Overview/Row3/Closed"));
  EXPECT_FALSE(On("Overview/Row3/Open"));
  // City: one familiar found, one plant not; no upgrades, so its upgrade star is on.
  EXPECT_TRUE(On("Overview/Row0/Open"));
  EXPECT_TRUE(On("Overview/Row0/Familiar0/Check"));
  // The city has a single familiar group, so the second icon stays hidden.
  EXPECT_FALSE(On("Overview/Row0/Familiar1"));
  EXPECT_TRUE(On("Overview/Row0/FamiliarStar"));
  EXPECT_FALSE(On("Overview/Row0/PlantsStar"));
  EXPECT_TRUE(On("Overview/Row0/GradesStar"));
  // Skate: nothing to find, every star on.
  EXPECT_TRUE(On("Overview/Row1/FamiliarStar"));
  EXPECT_TRUE(On("Overview/Row1/PlantsStar"));
  // Pier: four upgrades for three grade groups: the last group, its three slots, one warning.
  EXPECT_TRUE(On("Overview/Row2/Grades2"));
  EXPECT_FALSE(On("Overview/Row2/Grades0"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[UnlocksInfoView] 4 upgrades, 3 grade groups for Pier"));

  Click("Overview/Back");
  EXPECT_TRUE(On("Map"));
  EXPECT_FALSE(On("Overview"));
}

TEST_F(MapTest, AnUnknownAreaIsAnErrorAndTheMapStaysAsItWas) {
  Open();
  engine::LogCapture log;
  // The attic has no row in the unlock table. The lookup fails before the views are exchanged,
  // which leaves the map on and the overview off.
  Map()->ShowLocationInfo(UnlockID::UL_Attic);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnlockID UL_Attic not found"));
  EXPECT_TRUE(On("Map"));
  EXPECT_FALSE(On("Overview"));
}

}  // namespace
}  // namespace world
