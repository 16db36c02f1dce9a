/*
 * Drives the manager of a scene's tappable objects, and the database it looks them up in, through
 * taps, flag changes, listeners and scene switches. The fixture designs a small database, writes
 * three scenes as text, starts the game and lands at the bus stop, so its tests begin from the
 * same registered objects. A test acts through the manager or raises an event, then reads the
 * saved flag maps, the scene nodes, or the recorded dialogue, window and shop calls. Those
 * recorders and the flags carry over from one tap to the next, so the order of steps inside a test
 * matters. The database tests at the end use no scene and call the look-ups and the JSON reader
 * directly.
 */
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/definitions/definition_asset.h"
#include "engine/delegate.h"
#include "engine/node.h"
#include "tests/app/packaged_settings.h"
#include "world/interactive_fixture.h"
#include "world/interactive_object_kinds.h"
#include "world/player_teleporter.h"

namespace world {
namespace {

using app::Teleport;
using ID = InteractiveObjectID;
using Type = InteractiveObjectType;

using app::testing::PackagedText;

// How many lines of any level contain the text.
std::size_t Count(const engine::LogCapture& log, std::string_view text) {
  std::size_t count = 0;
  // The capture is read one level at a time. A message that holds the text twice still counts
  // once.
  for (engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error})
    for (const std::string& message : log.Messages(level)) count += message.find(text) != std::string::npos;
  return count;
}

// A script's tap listener: counts its calls.
struct Listener {
  int taps = 0;
  void OnTap() { ++taps; }
  // The delegate points at this object, so the listener has to outlive its subscription. Handlers
  // made by separate calls compare equal, which lets the tests unsubscribe with a freshly made
  // one.
  IInteractiveObjectsManager::ClickHandler Handler() { return engine::MakeDelegate(this, &Listener::OnTap); }
};

// The bus stop of the tests: the heroine starts at the origin; the girls 3 units away, a gate, a shop and the
// attic book far off, and the exit to the city.
struct InteractiveObjectsTest : testing::InteractiveFixture, ::testing::Test {
  InteractiveObjectsTest() {
    Design(Type::Npc, ID::NPC_BusStop_Girls, Teleport::TELEPORT_BUSSTOP);
    Design(Type::Npc, ID::NPC_City_Guide, Teleport::TELEPORT_CITY);
    Design(Type::Npc, ID::NPC_Forest_Leshiy, Teleport::TELEPORT_FOREST);
    // The database places the book in the attic, while the scene below puts its node at the bus
    // stop, 50 units off; the far-tap case needs that distance.
    Design(Type::Npc, ID::NPC_Attic_Book, Teleport::TELEPORT_ATTIC);
    // These entries get the bus stop as their place whatever their ids say, so that one loaded
    // scene holds objects of five kinds.
    Design(Type::Unlock, ID::UL_City_ParkGate, Teleport::TELEPORT_BUSSTOP);
    Design(Type::Shop, ID::Shop_City_PhotoShop, Teleport::TELEPORT_BUSSTOP);
    Design(Type::Shop2D, ID::NPC_City_NPC2D_1, Teleport::TELEPORT_BUSSTOP);
    Design(Type::Attic, ID::Attic, Teleport::TELEPORT_BUSSTOP);
    npcDb->Npces.push_back({});
    npcDb->Npces.back().ID = ID::NPC_BusStop_Girls;
    // Three phrases, so that a test can tell moving on to the next from repeating the last.
    npcDb->Npces.back().MumblePhrases = {"A", "B", "C"};
    npcDb->Npces.push_back({});
    npcDb->Npces.back().ID = ID::NPC_Attic_Book;
    npcDb->Npces.back().MumblePhrases = {"rustle"};

    PutBuildList({"_Start", "LOC_BusStop", "LOC_City"});
    PutScene("_Start", R"([{"name": "Start"}])");
    // Six objects and one teleporter, the numbers the first test counts. The gate, the two shops
    // and the girls stand 3 units from the origin and the door about 2.8, inside the reach of 4
    // that the routing cases pin down; the exit at 20 and the book at 50 lie outside it.
    PutScene("LOC_BusStop", "[" + SpawnNode("Stop", true, "Stop", "[0, 0, 0]") + ", " +
                                ObjectNode("Girls", "Npc", ID::NPC_BusStop_Girls, "[3, 0, 0]") + ", " +
                                ObjectNode("Gate", "Unlock", ID::UL_City_ParkGate, "[0, 0, 3]") + ", " +
                                ObjectNode("PhotoShop", "Shop", ID::Shop_City_PhotoShop, "[-3, 0, 0]") + ", " +
                                ObjectNode("Corner", "Shop2D", ID::NPC_City_NPC2D_1, "[0, 0, -3]") + ", " +
                                ObjectNode("Door", "AtticEntrance", ID::Attic, "[2, 0, 2]") + ", " +
                                ObjectNode("Book", "Npc", ID::NPC_Attic_Book, "[50, 0, 0]") + ", " +
                                TeleporterNode("ToCity", Teleport::TELEPORT_CITY, "StartPoint", 2.f, "[20, 0, 0]") +
                                "]");
    PutScene("LOC_City", "[" + SpawnNode("Gate", true, "Gate", "[0, 0, 0]") + "]");
    StartGame();
    // The result is dropped: the manager is fetched here so that this has happened before the bus
    // stop and its objects are loaded.
    Objects();
    SwitchTo(Teleport::TELEPORT_BUSSTOP, "StartPoint");
    Frames();
  }

  app::GameState& State() { return save->state; }
  // Finds switched-off nodes as well, which the checks on the hidden gate depend on.
  engine::Node* NodeNamed(const std::string& name) { return Any(name); }
  // The tapped place comes from the test and not from the node, so a case can tap the girls at 5
  // units while their node stays at 3.
  void Tap(ID id, glm::vec3 at) { Objects()->OnPersonClicked(id, at); }
};

TEST_F(InteractiveObjectsTest, ANewGameShowsTheCharactersOnlyAndEveryFlagIsKeyedAndSaved) {
  for (ID id : core::EnumValues<ID>()) {
    SCOPED_TRACE(core::EnumToString(id));
    // The look-up answers Npc for an id the database lacks, so an undesigned id is expected to be
    // visible too.
    const bool character = objectsDb->GetInteractiveObjectType(id) == Type::Npc;
    // Reading with at() throws on a missing key, so these three lines also prove that each id has
    // an entry in each map.
    EXPECT_EQ(State().InteractiveObjectsIsVisible.at(id), character);
    EXPECT_FALSE(State().InteractiveObjectsIsActive.at(id));
    EXPECT_FALSE(State().InteractiveObjectsIsMarked.at(id));
  }
  EXPECT_TRUE(NodeNamed("Girls")->ActiveSelf());
  EXPECT_FALSE(NodeNamed("Gate")->ActiveSelf()) << "hidden objects stay registered, switched off";
  EXPECT_EQ(Objects()->SceneObjects().size(), 6u);
  EXPECT_EQ(Objects()->SceneTeleporters().size(), 1u);
}

TEST_F(InteractiveObjectsTest, FlagsReachTheLoadedObjectsAtOnceAndTheLastMarkCallWins) {
  Objects()->SetIsVisible(ID::UL_City_ParkGate, true);
  EXPECT_TRUE(NodeNamed("Gate")->ActiveSelf());
  engine::Node* mark = Any("Girls/Mark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->ActiveSelf());
  Objects()->SetIsMarked(ID::NPC_BusStop_Girls, true);
  // The flags and the node are compared without running a frame in between: the setters have to
  // reach loaded objects inside the call.
  EXPECT_TRUE(mark->ActiveSelf());
  EXPECT_TRUE(Objects()->CheckIfActive(ID::NPC_BusStop_Girls)) << "marked counts as active";
  // Both setters drive the same Mark node, which shows the most recent call and not a combination
  // of the two flags.
  Objects()->SetIsActive(ID::NPC_BusStop_Girls, false);
  EXPECT_FALSE(mark->ActiveSelf()) << "the last call wins";
  // The tracker's event is a separate route to the flag; after it is raised with false, the saved
  // mark must be off.
  tracking->ChangeTrackingState().Raise(ID::NPC_BusStop_Girls, false);
  EXPECT_FALSE(State().InteractiveObjectsIsMarked.at(ID::NPC_BusStop_Girls));

  // Sends one id through the listener code first, so the sweep below also covers an object that
  // has just been subscribed to; it must end visible, inactive and unmarked like the others.
  Objects()->SubscribeClickListener(ID::NPC_City_Guide, nullptr);
  Objects()->DEBUG_ShowAll();
  for (ID id : core::EnumValues<ID>()) {
    EXPECT_TRUE(State().InteractiveObjectsIsVisible.at(id));
    EXPECT_FALSE(State().InteractiveObjectsIsActive.at(id));
    EXPECT_FALSE(State().InteractiveObjectsIsMarked.at(id));
  }
}

TEST_F(InteractiveObjectsTest, AStateFromTheServerGetsTheMissingKeysAndTheObjectsAreToldAgain) {
  State().InteractiveObjectsIsVisible.clear();
  State().InteractiveObjectsIsActive.clear();
  State().InteractiveObjectsIsMarked.clear();
  // The one key kept has the opposite of a character's default. The girls must stay false, which
  // shows that existing values survive, while the guide has no key and must be given true.
  State().InteractiveObjectsIsVisible[ID::NPC_BusStop_Girls] = false;
  // The edits above are plain map writes that tell nobody; this event makes the manager fill the
  // gaps and pass the flags on. No frame follows, so the work has to be done inside the call.
  save->StateReplaced().Raise();
  EXPECT_FALSE(NodeNamed("Girls")->ActiveSelf());
  EXPECT_TRUE(State().InteractiveObjectsIsVisible.at(ID::NPC_City_Guide));
  EXPECT_EQ(State().InteractiveObjectsIsActive.size(), core::EnumValues<ID>().size());
}

TEST_F(InteractiveObjectsTest, AFlagOfAnIdWithoutAKeyIsAnErrorAndChangesNothing) {
  State().InteractiveObjectsIsVisible.erase(ID::NPC_City_Cat);
  engine::LogCapture log;
  Objects()->SetIsVisible(ID::NPC_City_Cat, true);
  EXPECT_FALSE(Objects()->CheckIfVisible(ID::NPC_City_Cat));
  // Two calls, two lines: the setter and the getter each report the missing key.
  EXPECT_EQ(Count(log, "Can't find interactive object with ID=NPC_City_Cat"), 2u);
  // A setter that wrote through operator[] would have inserted the key and failed here.
  EXPECT_FALSE(State().InteractiveObjectsIsVisible.contains(ID::NPC_City_Cat));
}

// Who gets a tap, by kind, reach and listeners; the heroine stands at the origin.
TEST_F(InteractiveObjectsTest, ATapIsRoutedByReachListenerAndKind) {
  Listener first, second;
  struct Case {
    const char* label;
    ID id;
    glm::vec3 at;
    // Whether the first listener is subscribed for the length of this one tap.
    bool listen;
    int listenerTaps;
    // The exact calls the recorders must hold after the tap; an empty list means that nothing was
    // called.
    std::vector<std::string> lines, windows, shops;
  };
  // The cases share one manager and run in order, and a character's place in its phrases carries
  // over. Just one case lets the girls speak, so A is right there; a second such case would have
  // to expect B.
  const std::vector<Case> cases = {
      {"a character beyond reach, listener waiting: nothing", ID::NPC_BusStop_Girls, {5, 0, 0}, true, 0, {}, {}, {}},
      {"exactly at the reach: nothing", ID::NPC_BusStop_Girls, {4, 0, 0}, false, 0, {}, {}, {}},
      {"within reach: the phrase", ID::NPC_BusStop_Girls, {3, 0, 0}, false, 0, {"NPC_BusStop_Girls: A"}, {}, {}},
      {"a listener takes a character's tap", ID::NPC_BusStop_Girls, {3, 0, 0}, true, 1, {}, {}, {}},
      {"a listener on an unlock: no unlock window", ID::UL_City_ParkGate, {0, 0, 3}, true, 1, {}, {}, {}},
      {"an unlock without listener: its window", ID::UL_City_ParkGate, {0, 0, 3}, false, 0, {},
       {"show Unlock int 2 text "}, {}},
      {"a listener on a shop: the shop is entered too", ID::Shop_City_PhotoShop, {-3, 0, 0}, true, 1, {}, {},
       {"enter Photo"}},
      {"a 2D shop: its window with its name", ID::NPC_City_NPC2D_1, {0, 0, -3}, false, 0, {},
       {"show Shop2D int 2 text corner"}, {}},
      {"the attic book answers from afar", ID::NPC_Attic_Book, {50, 0, 0}, false, 0, {"NPC_Attic_Book: rustle"}, {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    first.taps = 0;
    dialogue->lines.clear();
    gui->calls.clear();
    shopsManager->calls.clear();
    if (c.listen) Objects()->SubscribeClickListener(c.id, first.Handler());
    Tap(c.id, c.at);
    // Removing the last listener also switches the saved active flag off. Left on, it would
    // swallow the next tap without a listener, for instance the gate's window case that follows
    // the gate's listener case.
    if (c.listen) Objects()->UnsubscribeClickListener(c.id, first.Handler());
    EXPECT_EQ(first.taps, c.listenerTaps);
    EXPECT_EQ(dialogue->lines, c.lines);
    EXPECT_EQ(gui->calls, c.windows);
    EXPECT_EQ(shopsManager->calls, c.shops);
  }
  // Two listeners: the first only, then the second once the first has gone.
  Objects()->SubscribeClickListener(ID::NPC_BusStop_Girls, first.Handler());
  Objects()->SubscribeClickListener(ID::NPC_BusStop_Girls, second.Handler());
  // The same handler again is not added: the count stays 2, and the first listener keeps its place
  // at the head.
  Objects()->SubscribeClickListener(ID::NPC_BusStop_Girls, first.Handler());
  EXPECT_EQ(Objects()->ListenerCount(ID::NPC_BusStop_Girls), 2u);
  first.taps = 0;
  Tap(ID::NPC_BusStop_Girls, {3, 0, 0});
  EXPECT_EQ(first.taps, 1);
  EXPECT_EQ(second.taps, 0);
  Objects()->UnsubscribeClickListener(ID::NPC_BusStop_Girls, first.Handler());
  // One listener is left, so the object stays active; the flag drops once the second has gone too.
  EXPECT_TRUE(Objects()->CheckIfActive(ID::NPC_BusStop_Girls));
  Tap(ID::NPC_BusStop_Girls, {3, 0, 0});
  EXPECT_EQ(second.taps, 1);
  Objects()->UnsubscribeClickListener(ID::NPC_BusStop_Girls, second.Handler());
  EXPECT_FALSE(State().InteractiveObjectsIsActive.at(ID::NPC_BusStop_Girls));
  // Removing a handler never added still leaves the object inactive.
  State().InteractiveObjectsIsActive[ID::NPC_BusStop_Girls] = true;
  Objects()->UnsubscribeClickListener(ID::NPC_BusStop_Girls, first.Handler());
  EXPECT_FALSE(State().InteractiveObjectsIsActive.at(ID::NPC_BusStop_Girls));
}

// A marked unlock must still open its window: only the active flag hands a tap to a script.
TEST_F(InteractiveObjectsTest, AMarkedUnlockOpensItsWindowAndASavedActiveFlagTakesTapsForNobody) {
  Objects()->SetIsMarked(ID::UL_City_ParkGate, true);
  Tap(ID::UL_City_ParkGate, {0, 0, 3});
  EXPECT_EQ(gui->calls, (std::vector<std::string>{"show Unlock int 2 text "}));
  // After a restart the listeners are gone while the saved active flag stays: the tap is taken by nobody.
  State().InteractiveObjectsIsActive[ID::NPC_BusStop_Girls] = true;
  // Within reach and with nobody listening, so without the saved flag this tap would bring phrase
  // A.
  Tap(ID::NPC_BusStop_Girls, {3, 0, 0});
  EXPECT_TRUE(dialogue->lines.empty());
}

TEST_F(InteractiveObjectsTest, ForcedClicksAndThePositionAskedForByTheHelpArrow) {
  Objects()->ForceClick(ID::NPC_BusStop_Girls, false);
  EXPECT_EQ(dialogue->lines, (std::vector<std::string>{"NPC_BusStop_Girls: A"}));
  // Now 18 units from the girls at x = 3. With false, a forced click still has to pass the reach
  // check, measured from the object's own place.
  PlaceHeroine({-15, 0, 0});
  Objects()->ForceClick(ID::NPC_BusStop_Girls, false);
  EXPECT_EQ(dialogue->lines.size(), 1u) << "from the object's place: too far";
  // With true the distance no longer matters. The phrase is B and not C, because the refused click
  // did not move the girls on.
  Objects()->ForceClick(ID::NPC_BusStop_Girls, true);
  Objects()->ForceClick(ID::NPC_City_Guide, true);  // not in this location: nothing
  EXPECT_EQ(dialogue->lines, (std::vector<std::string>{"NPC_BusStop_Girls: A", "NPC_BusStop_Girls: B"}));

  // A start value that matches no object here, so a call that returned true without writing the
  // position would be noticed.
  glm::vec3 at{-1.f};
  EXPECT_TRUE(Objects()->GetNpcPositionOrTeleportIfExists(ID::NPC_BusStop_Girls, at));
  EXPECT_EQ(at, glm::vec3(3, 0, 0));
  // The guide has no object in this scene, so the search goes on to the teleporters: the database
  // places the guide in the city, and the exit that leads there stands at x = 20.
  EXPECT_TRUE(Objects()->GetNpcPositionOrTeleportIfExists(ID::NPC_City_Guide, at)) << "the exit to the city";
  EXPECT_EQ(at, glm::vec3(20, 0, 0));
  EXPECT_FALSE(Objects()->GetNpcPositionOrTeleportIfExists(ID::NPC_Forest_Leshiy, at)) << "no exit to the forest";
  EXPECT_FALSE(Objects()->GetNpcPositionOrTeleportIfExists(ID::Shop_City_MainShop, at)) << "shops are not searched";
}

TEST_F(InteractiveObjectsTest, ADestroyedObjectReadsAsAbsentBeforeItsOwnUnregister) {
  int changes = 0;
  Objects()->OnRegisteredNpcChanged() += [&] { ++changes; };
  world.Destroy(*NodeNamed("Girls"));
  glm::vec3 at{0.f};
  // No frame has run since Destroy, so the look-up itself has to pass over the dying object. No
  // exit here leads to the bus stop, so the teleporters cannot answer for the girls either.
  EXPECT_FALSE(Objects()->GetNpcPositionOrTeleportIfExists(ID::NPC_BusStop_Girls, at));
  Frames();
  EXPECT_EQ(Objects()->SceneObjects().size(), 5u);
  SwitchTo(Teleport::TELEPORT_CITY, "StartPoint");
  EXPECT_TRUE(Objects()->SceneObjects().empty());
  EXPECT_TRUE(Objects()->SceneTeleporters().empty());
  // A lower bound: one change for the destroyed girls and at least one for leaving the scene,
  // however often the switch itself raises the event.
  EXPECT_GE(changes, 2);
}

TEST_F(InteractiveObjectsTest, ACharacterSaysItsPhrasesInTurnThenRepeatsTheLast) {
  std::vector<std::string> said;
  // Five taps on three phrases: the position moves through A, B and C and then stays on C.
  for (int i = 0; i < 5; ++i) Tap(ID::NPC_BusStop_Girls, {3, 0, 0});
  EXPECT_EQ(dialogue->lines, (std::vector<std::string>{"NPC_BusStop_Girls: A", "NPC_BusStop_Girls: B",
                                                       "NPC_BusStop_Girls: C", "NPC_BusStop_Girls: C",
                                                       "NPC_BusStop_Girls: C"}));
}

// ---- the database

TEST(InteractiveObjectsDBTest, LookUpsTakeTheFirstMatchAndMissesLogTheirFallback) {
  InteractiveObjectsDB db;
  db.Npcs = {{Teleport::TELEPORT_CITY, ID::NPC_City_Guide}};
  // The same id twice, with different places and unlocks. A look-up that took the last match would
  // answer UL_Forest and the park.
  db.Unlocks = {{Teleport::TELEPORT_CITY, ID::UL_City_ParkGate, app::UnlockID::UL_City_ParkGate},
                {Teleport::TELEPORT_PARK, ID::UL_City_ParkGate, app::UnlockID::UL_Forest}};
  db.Attic = {Teleport::TELEPORT_BUSSTOP, ID::Attic};
  engine::LogCapture log;
  EXPECT_EQ(db.GetInteractiveObjectType(ID::Attic), Type::Attic);
  EXPECT_EQ(db.GetInteractiveObjectType(ID::UL_City_ParkGate), Type::Unlock);
  EXPECT_EQ(db.GetUnlockID(ID::UL_City_ParkGate), app::UnlockID::UL_City_ParkGate);
  EXPECT_EQ(db.GetTeleportByInteractiveID(ID::UL_City_ParkGate), Teleport::TELEPORT_CITY);
  EXPECT_EQ(db.GetTeleportByInteractiveID(ID::Attic), Teleport::EMPTY) << "the attic entry is not searched";
  // Neither the hits nor the look-up that came back EMPTY may log a warning or an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);

  struct Miss {
    // Makes the failing call and compares its answer with the expected fallback. It runs inside
    // the loop below, so the log line appears just before it is counted.
    std::function<bool()> fallback;
    const char* line;
  };
  const Miss misses[] = {
      {[&] { return db.GetInteractiveObjectType(ID::NPC_City_Cat) == Type::Npc; }, "Can't find interactive object with ID=NPC_City_Cat"},
      {[&] { return db.GetUnlockID(ID::NPC_City_Cat) == app::UnlockID::UL_City; },
       "Can't find interactive object of type Unlock with ID=NPC_City_Cat"},
      {[&] { return db.GetLocationUpgradeID(ID::NPC_City_Cat) == progress::LocationUpgradeID::Nothing; },
       "Can't find interactive object of type LocationUpgrade with ID=NPC_City_Cat"},
      {[&] { return db.GetShopID(ID::NPC_City_Cat) == shops::ShopID::Main; },
       "Can't find interactive object of type Shop with ID=NPC_City_Cat"},
      {[&] { return db.GetShop2DID(ID::NPC_City_Cat).empty(); }, "Can't find interactive object of type Shop2D with ID=NPC_City_Cat"},
      {[&] { return db.GetInteractiveObjectID(app::UnlockID::UL_City_Pier) == ID::NPC_Tirelle; },
       "Can't find unlock with ID=UL_City_Pier"},
      {[&] { return db.GetInteractiveObjectID(progress::LocationUpgradeID::UP_Park_Fair) == ID::NPC_Tirelle; },
       "Can't find location upgrade with ID=UP_Park_Fair"},
  };
  for (const Miss& miss : misses) {
    SCOPED_TRACE(miss.line);
    EXPECT_TRUE(miss.fallback());
    // The misses share one log, yet each text is found once: it names the kind looked for, and
    // "object with ID=" is not part of "object of type Shop with ID=".
    EXPECT_EQ(Count(log, miss.line), 1u);
  }
  EXPECT_EQ(db.GetTeleportByInteractiveID(ID::NPC_City_Cat), Teleport::EMPTY);
}

TEST(InteractiveObjectsDBTest, TheReaderRefusesUnknownNamesNumbersAndMissingMembers) {
  const std::string good = PackagedText("Definitions/InteractiveObjectsDB.json");
  engine::LogCapture log;
  // The untouched text has to load first; that ties each refusal below to its edit.
  ASSERT_NE(app::DefinitionAsset::FromJson<InteractiveObjectsDB>(good, "packaged"), nullptr);
  // Parses the good text anew for each edit, so one broken member does not carry over into the
  // next case.
  auto broken = [&](auto edit) {
    auto json = nlohmann::ordered_json::parse(good);
    edit(json);
    return app::DefinitionAsset::FromJson<InteractiveObjectsDB>(json.dump(), "broken");
  };
  EXPECT_EQ(broken([](auto& j) { j["Npcs"][0]["InteractiveObjectID"] = "NPC_Nobody"; }), nullptr);
  EXPECT_EQ(broken([](auto& j) { j["Npcs"][0]["Teleport"] = "TELEPORT_MOON"; }), nullptr);
  // A number is refused where a name is expected, and so is the bool in the next case.
  EXPECT_EQ(broken([](auto& j) { j["Npcs"][0]["InteractiveObjectID"] = 24; }), nullptr);
  EXPECT_EQ(broken([](auto& j) { j["Shops"][0]["ShopID"] = true; }), nullptr);
  EXPECT_EQ(broken([](auto& j) { j.erase("Attic"); }), nullptr);
  // One line for each of the five refusals. The capture was opened before the good load, so that
  // load must have added none.
  EXPECT_EQ(Count(log, "[DefinitionAsset]"), 5u);
}

}  // namespace
}  // namespace world
