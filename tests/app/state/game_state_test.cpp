/*
 * Checks how the complete GameState record is written to JSON and read back in strict and plain
 * mode. RichState fills many parts of the record, the tests turn it into text or into an editable
 * tree, and ReadBack or ReadError feeds the result to a new record. Comparing whole texts is the
 * main tool: a value lost or changed on the way in shows up when the record is written again. The
 * fixture's fixed clock makes that work, because fresh records contain the current time.
 */
#include "app/state/game_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/state/json_utils.h"
#include "engine/log.h"

namespace app {
namespace {

// Ticks below one second. Added to 09:00:00 they must come out as the seven decimals of
// "09:00:00.1234567Z", so rounding to milliseconds on either side would be noticed.
constexpr std::int64_t kFraction = 1234567;

class GameStateTest : public ::testing::Test {
 protected:
  // The device is three hours ahead of UTC. The same moment is therefore written as 10:20:30Z
  // where a UTC time is stored and as 13:20:30+03:00 where a local one is. Without the fixed
  // clock, two calls of RichState could produce different texts.
  core::ScopedDeviceClock clock_{core::DateTime(2024, 5, 1, 10, 20, 30, 0, core::DateTimeKind::Utc),
                                 core::TimeSpan::FromHours(3)};

  // Builds a new record with its own shared objects on each call, so a test can change its copy
  // freely. Members not set here keep their start values and are still written. Several expected
  // texts and paths below depend on these exact entries, such as "q1" and the single shop.
  static GameState RichState() {
    GameState s;
    s.CurrencyState = {120, 7};
    s.Pedia.Add("owl", 3);
    s.InventoryKeys = {"fam_owl_3", "plant_fern_1"};
    s.InventoryValues = {2, 5};
    auto shop = std::make_shared<shops::ShopState>();
    shop->ID = shops::ShopID::Garden;
    shop->NextRefreshDateTime = core::DateTime(2024, 5, 2, 3, 0, 0, 0, core::DateTimeKind::Utc);
    s.ShopStates.push_back(shop);
    auto save = std::make_shared<scenarios::ScenarioSave>();
    save->ScenarioName = "Unlock1_Tutorial";
    save->ExecutedActions = std::vector<std::string>{"State 26"};
    s.ScenarioSaves.insert_or_assign("Unlock1_Tutorial", save);
    auto quest = std::make_shared<progress::Quest>();
    quest->Id = "q1";
    quest->QuestStatus = progress::QuestStatus::Cooldown;
    quest->CooldownParam = std::make_shared<progress::CooldownParam>();
    // Goes through the tick count because the fraction is finer than the constructor's
    // milliseconds. The kind is given again, as the time built from ticks would otherwise not
    // carry the UTC mark that becomes the "Z".
    quest->CooldownParam->TimeQuestStart =
        core::DateTime(core::DateTime(2024, 5, 1, 9, 0, 0).Ticks() + kFraction, core::DateTimeKind::Utc);
    quest->CooldownParam->SecondsToUnlock = 600;
    s.Quests.insert_or_assign("q1", quest);
    s.InteractiveObjectsIsVisible[world::InteractiveObjectID::UP_Attic_Attic] = true;
    s.GuiControlsState[ui::GuiControlID::MagicControl] = true;
    // A local time, so it must be written with the device offset: 18:00:00+03:00.
    s.BankBuyDate["gems_small"] = core::DateTime(2024, 4, 30, 18, 0, 0, 0, core::DateTimeKind::Local);
    // A map inside a map. The outer key is written by its enumeration name and the inner number as
    // a text, giving {"Frame":{"2":"storage_7"}}.
    s.SlotItems[shops::DecorType::Frame][2] = "storage_7";
    // Two flags combined in one value, stored as the number 3 and not as names.
    s.ClothesState["dress_red"] = attic::ClothesState::Purchased | attic::ClothesState::Locked;
    s.CurrentClothesData[world::CharacterType::Olvane] = "dress_red";
    s.AchievementTotalCollected[progress::AchievementsTypes::UseMagic] = 12;
    auto consumable = std::make_shared<progress::SeasonConsumableState>();
    consumable->Currency = CurrencyType::Hard;
    s.SeasonConsumablesState.insert_or_assign(progress::SeasonConsumableType::Lens, consumable);
    auto chain = std::make_shared<scenarios::NewYearQuest>();
    chain->QuestScenarioId = "new_year";
    chain->State = 2;
    // As a plain value the enumeration is written as its number, here "Id":3. As a map key, like
    // UP_Attic_Attic above, it is written by name.
    chain->FirstDialog.push_back({world::InteractiveObjectID::NPC_Idrel, "NY_HELLO", false, true});
    auto target = std::make_shared<progress::CollectibleParam>();
    target->CollectItemName = "owl";
    target->NeedToCollect = 3;
    chain->FirstUpgrade.push_back(target);
    chain->Messages = {"m0", "m1", "m2", "m3"};
    chain->Reward = 300;
    s.QuestScenarios.insert_or_assign("new_year", chain);
    // The at() call relies on a fresh record already having an entry for CameraCharge; it throws
    // if that start entry is ever dropped.
    s.ChargeToolsState.ToolsState.at(collecting::ToolType::CameraCharge)->CurrentId = "camera_soft_1";
    s.ChargeToolsState.Batteries["battery_weak"] = 2;
    s.LastDiscountId = "pack_5";
    return s;
  }

  // Reads into a fresh record and reports a refusal together with the reader's message. EXPECT is
  // needed since ASSERT cannot be used in a function that returns a value. After a failed read the
  // test therefore goes on with whatever the record holds.
  static GameState ReadBack(const std::string& text, JsonReadMode mode = JsonReadMode::Strict) {
    GameState state;
    std::string error;
    EXPECT_TRUE(JsonUtils::FillFromJson(state, text, mode, &error)) << error;
    return state;
  }

  // The counterpart for texts that must be refused: a successful read is the test failure here,
  // and the message is returned for the caller to search.
  static std::string ReadError(const std::string& text, JsonReadMode mode = JsonReadMode::Strict) {
    GameState state;
    std::string error;
    EXPECT_FALSE(JsonUtils::FillFromJson(state, text, mode, &error));
    return error;
  }
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The search moves on by one character after each hit, so overlapping hits count as well: "aa"
// occurs twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++count;
  return count;
}

// Pins the stored form of a new game: the beginning, the end and chosen parts between them.
// Changing a start value, a member's name or the order of neighbouring members breaks these texts,
// which is a sign that the save format has changed.
TEST_F(GameStateTest, FreshRecordStoresItsStartValuesAndRoundTrips) {
  const std::string text = JsonUtils::GetJsonString(GameState());
  EXPECT_TRUE(text.starts_with(R"({"JSonVersion":5,"CurrencyState":{"CurrencySoft":0,"CurrencyHard":0},)"
                               R"("Pedia":{"_list":[]},"InventoryKeys":[],"InventoryValues":[],"InventoryCapacity":16,)"));
  for (const char* part : {R"("Character":0,"IsTutorialEnabled":true,)", R"("LastVisitedTeleportName":3,)",
                           R"("IsFirstTaken":{"Familiar":false,"Plant":false},)",
                           R"("DailyQuestGeneratorActivate":[false,false,false,false],)",
                           R"("LastDailyQuestUpdate":"0001-01-01T00:00:00",)", R"("LastTokenReceived":null,)",
                           R"("IsSoundEnabled":true,"IsMusicEnabled":true,)", R"("TutorialStageTimeCounter":0.0,)",
                           R"("CurrentSeasonQuest":null,)", R"("OffGameTime":"2024-05-01T10:20:30Z",)",
                           R"("BatteriesBoughtWithSoft":{"Key":"2024-05-01T10:20:30Z","Value":0},)"}) {
    EXPECT_TRUE(Contains(text, part)) << part;
  }
  EXPECT_TRUE(text.ends_with(R"("SeasonConsumablesState":{},"HighestLeagueBorder":0})"));
  // A fresh record holds no object of a subclass, so no type name may appear.
  EXPECT_EQ(Occurrences(text, "$type"), 0u);
  EXPECT_EQ(JsonUtils::GetJsonString(ReadBack(text)), text);
}

// The parts listed are the forms that are easiest to get wrong: fractions, offsets, map keys,
// flags and the subclass name. They are checked in the text as well as by the round trip, because
// a writer and reader sharing the same mistake would still agree with each other.
TEST_F(GameStateTest, RichRecordRoundTripsByteForByte) {
  const std::string text = JsonUtils::GetJsonString(RichState());
  for (const char* part :
       {R"("TimeQuestStart":"2024-05-01T09:00:00.1234567Z")", R"("gems_small":"2024-04-30T18:00:00+03:00")",
        R"("SlotItems":{"Frame":{"2":"storage_7"}})", R"("ClothesState":{"dress_red":3})",
        R"("CurrentClothesData":{"Olvane":"dress_red"})", R"("AchievementTotalCollected":{"UseMagic":12})",
        R"("InteractiveObjectsIsVisible":{"UP_Attic_Attic":true})", R"("GuiControlsState":{"MagicControl":true})",
        R"("SeasonConsumablesState":{"Lens":{"Currency":1,"ExpireTime":"0001-01-01T00:00:00"}})",
        R"("QuestScenarios":{"new_year":{"$type":"Zerv.Tavik.QuestScenarios.NewYearQuest, Tavik.Game",)"
        R"("QuestScenarioId":"new_year","State":2,)",
        R"("FirstDialog":[{"Id":3,"Text":"NY_HELLO","IsSelfMessage":false,"IsPhoneMessage":true}])",
        R"("CaughtDateTime":"2024-05-01T13:20:30+03:00")", R"("LastDiscountId":"pack_5")"}) {
    EXPECT_TRUE(Contains(text, part)) << part;
  }
  // The NewYearQuest is the one object held through a pointer to an abstract base, so it alone
  // needs its type name.
  EXPECT_EQ(Occurrences(text, "$type"), 1u);

  GameState back = ReadBack(text);
  EXPECT_EQ(JsonUtils::GetJsonString(back), text);
  // The map stores base class pointers. The cast shows that reading used the type name to build
  // the right class, which matters as the members checked next belong to it.
  auto* chain = dynamic_cast<scenarios::NewYearQuest*>(back.QuestScenarios.at("new_year").get());
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->FirstUpgrade.at(0)->NeedToCollect, 3);
  // The kind is recovered from the end of the text: "Z" gives Utc, an offset gives Local and no
  // suffix gives Unspecified. If it were lost, the next save would write a different text.
  EXPECT_EQ(back.Quests.at("q1")->CooldownParam->TimeQuestStart.Kind(), core::DateTimeKind::Utc);
  EXPECT_EQ(back.BankBuyDate.at("gems_small").Kind(), core::DateTimeKind::Local);
  EXPECT_EQ(back.LastDailyQuestUpdate.Kind(), core::DateTimeKind::Unspecified);
  EXPECT_EQ(back.ClothesState.at("dress_red"), attic::ClothesState::Purchased | attic::ClothesState::Locked);
}

// Some texts may be null in a stored save. Reading must remember that, so that saving again does
// not turn null into "" and change the save.
TEST_F(GameStateTest, StoredNullTextsAreWrittenBackAsNull) {
  Json tree = JsonUtils::ToTree(RichState());
  const char* nullTexts[] = {"/Quests/q1/Id",
                             "/Quests/q1/QuestTitle",
                             "/Quests/q1/QuestDescription",
                             "/Pedia/_list/0/Name",
                             "/QuestScenarios/new_year/FirstDialog/0/Text",
                             "/QuestScenarios/new_year/FirstUpgrade/0/CollectItemTexture"};
  // Indexing with a pointer creates a member that does not exist. A misspelt path would not pass
  // unnoticed, though, since strict reading refuses unknown members.
  for (const char* pointer : nullTexts) tree[Json::json_pointer(pointer)] = nullptr;
  const std::string text = tree.dump();
  GameState back = ReadBack(text);
  EXPECT_EQ(JsonUtils::GetJsonString(back), text);
  // A null reads as the empty text; giving it a text ends the null, also the empty one.
  progress::Quest& quest = *back.Quests.at("q1");
  EXPECT_EQ(quest.GetQuestTitle(), "");
  EXPECT_EQ(quest.QuestDescription, std::string());
  quest.QuestTitle = "Found";
  quest.QuestDescription = std::string();
  // The untouched Id must still be null here, while the two members that were assigned a text are
  // now written as texts.
  const Json rewritten = JsonUtils::ToTree(back);
  EXPECT_EQ(rewritten["Quests"]["q1"]["QuestTitle"], "Found");
  EXPECT_EQ(rewritten["Quests"]["q1"]["QuestDescription"], "");
  EXPECT_TRUE(rewritten["Quests"]["q1"]["Id"].is_null());
  // A text the game writes itself is never null.
  EXPECT_EQ(JsonUtils::ToTree(progress::Quest())["QuestTitle"], "");
}

TEST_F(GameStateTest, ANullEntryOfAMapOfRecordsIsLeftOutWithAWarning) {
  Json tree = JsonUtils::ToTree(RichState());
  tree["ScenarioSaves"]["Unlock2_Busstop"] = nullptr;
  tree["Quests"]["gone quest"] = nullptr;
  tree["QuestScenarios"]["old"] = nullptr;
  tree["SeasonConsumablesState"]["Bait"] = nullptr;
  // Opened right before reading, so the exact list of warnings below covers this load and not the
  // preparation of the tree.
  engine::LogCapture log;
  GameState state = ReadBack(tree.dump());
  // The whole list is compared, including its order and the absence of further warnings. The
  // reported path puts a key with a space in brackets and quotes, as in $.Quests['gone quest'].
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{
                "[JsonUtils] A null map entry holds no record and is left out (at $.ScenarioSaves.Unlock2_Busstop)",
                "[JsonUtils] A null map entry holds no record and is left out (at $.Quests['gone quest'])",
                "[JsonUtils] A null map entry holds no record and is left out (at $.QuestScenarios.old)",
                "[JsonUtils] A null map entry holds no record and is left out (at $.SeasonConsumablesState.Bait)"}));
  // Equal texts show that the four null entries left no empty record or key behind.
  EXPECT_EQ(JsonUtils::GetJsonString(state), JsonUtils::GetJsonString(RichState()));
  // Lists keep their positions, and null plain values have no meaning: both stay unreadable.
  tree = JsonUtils::ToTree(RichState());
  // RichState has one shop at index 0, so the added null is element 1 in the expected message.
  tree["ShopStates"].push_back(nullptr);
  EXPECT_TRUE(Contains(ReadError(tree.dump()), "A list or map element cannot be null (at $.ShopStates[1])"));
  tree = JsonUtils::ToTree(RichState());
  tree["GuiControlsState"]["MagicControl"] = nullptr;
  EXPECT_TRUE(Contains(ReadError(tree.dump()), "Expected a boolean, found null (at $.GuiControlsState.MagicControl)"));
}

// Each case makes one edit to an otherwise valid save and looks for its message as a part of the
// full error. The path in a message leads to the object concerned: a missing member is reported at
// the record that lacks it, $.Quests.q1.
TEST_F(GameStateTest, StrictReadingRefusesAForeignOrIncompleteSave) {
  Json tree = JsonUtils::ToTree(RichState());
  struct Case {
    std::function<void(Json&)> edit;
    std::string error;
  };
  const Case cases[] = {
      {[](Json& t) { t["Surplus"] = 1; }, "Unknown member \"Surplus\" in GameState"},
      {[](Json& t) { t["Quests"]["q1"].erase("Mark"); }, "Required member \"Mark\" of Quest is missing (at $.Quests.q1)"},
      {[](Json& t) { t.erase("HighestLeagueBorder"); }, "Required member \"HighestLeagueBorder\""},
      {[](Json& t) { t["QuestScenarios"]["new_year"]["$type"] = "Zerv.Tavik.QuestScenarios.Evil, Tavik.Game"; },
       "Type not allowed: Zerv.Tavik.QuestScenarios.Evil, Tavik.Game (at $.QuestScenarios.new_year)"},
      {[](Json& t) { t["QuestScenarios"]["new_year"].erase("$type"); }, "abstract class QuestScenario"},
      {[](Json& t) { t["Character"] = "Tirelle, Idrel"; }, "Not a value of CharacterType"},
  };
  for (const auto& c : cases) {
    // Every case edits its own copy, so one edit cannot cause the error expected from another.
    Json edited = tree;
    c.edit(edited);
    // The second read just supplies the message text, and Google Test evaluates it only when the
    // check fails.
    EXPECT_TRUE(Contains(ReadError(edited.dump()), c.error)) << c.error << "\n  gave: " << ReadError(edited.dump());
  }
}

// Reading fills the fresh record in place. Map entries that the save lacks keep their start values
// instead of disappearing, at the top level as well as inside a tool's own maps.
TEST_F(GameStateTest, ReadingKeepsTheFreshPrefilledEntries) {
  Json tree = JsonUtils::ToTree(GameState());
  tree["IsFirstTaken"] = Json::object();
  // The save names one tool and, within it, one currency per map at most. Charge stores Hard as 4,
  // so Soft must stay at its start value 0, and the empty TimerInited must still end up with both
  // entries.
  tree["ChargeToolsState"]["ToolsState"] = Json::parse(R"({"CameraCharge":{"Charge":{"Hard":4},"CurrentId":null,
      "TimerInited":{},"Ids":{"Soft":"camera_soft_2"}}})");
  // The version 4 converter writes this member as a text, so strict reading has to accept the
  // number in that form.
  tree["HighestLeagueBorder"] = "0";
  GameState state = ReadBack(tree.dump());
  EXPECT_EQ(state.IsFirstTaken.size(), 2u);
  EXPECT_FALSE(state.IsFirstTaken.at(collecting::CollectableType::Plant));
  const auto& camera = *state.ChargeToolsState.ToolsState.at(collecting::ToolType::CameraCharge);
  EXPECT_EQ(camera.Charge.at(CurrencyType::Soft), 0);
  EXPECT_EQ(camera.Charge.at(CurrencyType::Hard), 4);
  EXPECT_EQ(camera.TimerInited.size(), 2u);
  EXPECT_EQ(camera.Ids.at(CurrencyType::Soft), "camera_soft_2");
  EXPECT_EQ(camera.Ids.at(CurrencyType::Hard), "");
  // The shovel is absent from the stored map and must still be there.
  EXPECT_TRUE(state.ChargeToolsState.ToolsState.contains(collecting::ToolType::ShovelCharge));
}

// Plain mode skips unknown members at any depth and does not mind the foreign type name on Pedia.
// A scenario without its type name, which strict reading refuses, is still built as a
// NewYearQuest.
TEST_F(GameStateTest, ServerSavesReadWithThePlainRules) {
  Json tree = JsonUtils::ToTree(RichState());
  tree["ServerOnly"] = "ignored";
  tree["Quests"]["q1"]["Extra"] = 1;
  tree["QuestScenarios"]["new_year"].erase("$type");
  tree["Pedia"] = Json::parse(R"({"$type":"Whatever","_list":[]})");
  GameState state = ReadBack(tree.dump(), JsonReadMode::Plain);
  ASSERT_NE(dynamic_cast<scenarios::NewYearQuest*>(state.QuestScenarios.at("new_year").get()), nullptr);
  EXPECT_EQ(state.CurrencyState.CurrencySoft, 120);

  // Plain is not lenient about gaps: a member that Quest requires must be present in this mode
  // too.
  tree["Quests"]["q1"].erase("Mark");
  EXPECT_TRUE(Contains(ReadError(tree.dump(), JsonReadMode::Plain), "Required member \"Mark\""));
}

// Loading goes into a separate record which is then moved over the live one. Assignment replaces
// the contents of each member but not the member object, so a reference to the map itself stays
// valid. The same is not promised for references to entries inside the map.
TEST_F(GameStateTest, ALaterLoadReplacesTheContentsOfTheOneLiveRecord) {
  GameState live;
  // A model's reference into its part of the state.
  auto& controls = live.GuiControlsState;
  GameState loaded;
  ASSERT_TRUE(JsonUtils::FillFromJson(loaded, JsonUtils::GetJsonString(RichState())));
  live = std::move(loaded);
  EXPECT_TRUE(controls.at(ui::GuiControlID::MagicControl));
  EXPECT_EQ(live.CurrencyState.CurrencySoft, 120);
}

}  // namespace
}  // namespace app
