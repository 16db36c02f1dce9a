/*
 * Checks the charge tools model over the small in-memory database: charges stay within their
 * limits, batteries count against the slots, giving a tool differs from recording its ownership,
 * and a damaged save is repaired on reading. The recurring pattern is to write state straight into
 * the save, let the model read it, clear what the setup recorded, act, and compare the save, the
 * event lines and the log. Order matters because the model reads the save when it is first
 * resolved and again when StateReplaced is raised.
 */
#include "collecting/charge_tools_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/state/json_utils.h"
#include "charge_tools_fixture.h"
#include "engine/log.h"

namespace collecting {
namespace {

using app::CurrencyType;
using engine::LogLevel;
using testing::Lines;

// Events of different kinds go into one list as text, so a comparison covers their order relative
// to each other as well as their values.
struct ChargeToolsModelTest : testing::ChargeToolsFixture, ::testing::Test {
  Lines events;

  // The model with its five events recorded as lines.
  ChargeToolsModel& Recorded() {
    ChargeToolsModel& model = Model();
    // OnToolChanged doubles as the mark that the recorder is already attached, so repeated calls
    // do not record an event twice. A test with its own OnToolChanged listener must call Recorded
    // first; otherwise the list is not empty and nothing gets recorded.
    if (model.OnToolChanged.Empty()) {
      model.ChargeUpdated += [this](ToolType type, float charge) {
        events.push_back("charge " + core::EnumToString(type) + " " + std::to_string(static_cast<int>(charge)));
      };
      model.OnToolChanged += [this](ToolType type, CurrencyType currency) {
        events.push_back("tool " + core::EnumToString(type) + " " + core::EnumToString(currency));
      };
      model.ChargableItemBought += [this](const std::string& id) { events.push_back("bought " + id); };
      model.BatteryUsed += [this] { events.push_back("battery used"); };
      model.ChargeToolModelChange += [this] { events.push_back("model change"); };
    }
    return model;
  }
  void Own(ToolType type, const std::string& id, std::int32_t charge) {
    // Saves the id and charge under the currency of the tool's record, without the start charge
    // that GiveChargeTool would set. Tests that compare events clear the list afterwards, so that
    // nothing from this setup counts.
    const ChargeDbItem* tool = db->FindToolById(id);
    ToolState(type).Ids.insert_or_assign(tool->CurrencyType, id);
    ToolState(type).Charge.insert_or_assign(tool->CurrencyType, charge);
    Model().SetToolAsCurrent(tool);
  }
};

TEST_F(ChargeToolsModelTest, ChargeMovesOnlyThroughAddChargeWithinZeroAndTheToolsMaximum) {
  struct Row {
    const char* label;
    ToolType type;
    const char* tool;  // the current tool, or none
    std::int32_t charge;
    core::OrderedMap<std::string, std::int32_t> batteries;
    std::function<void(ChargeToolsModel&)> act;
    std::int32_t after;
    Lines events;
    std::int32_t weakAfter;
  };
  const ChargeDbItem* noMax = nullptr;
  db->ChargeTools.push_back(testing::Tool("NoMax", ToolType::CameraCharge, CurrencyType::Soft, 9, 0, 60, 1, 0, 1));
  noMax = &db->ChargeTools.back();
  // A battery adds its share of the maximum, cut to an integer: 0.3 * 7 = 2.1 gives 2, so 1
  // becomes 3. AddCharge clamps the sum, 7 + 5 = 12 becoming 10, but a battery for an over-full
  // tool is refused before any clamping, so 12 stays 12 and the battery is kept. BoundChargeToMax
  // can also raise a charge, here from 3 to 7, and does so without an event.
  Row rows[] = {
      {"7 + 5 on a maximum of 10", ToolType::CameraCharge, "CamSoft1", 7, {},
       [](ChargeToolsModel& m) { m.AddCharge(ToolType::CameraCharge, 5); }, 10, {"charge CameraCharge 10"}, 0},
      {"a tick at full charge still reports", ToolType::CameraCharge, "CamSoft1", 10, {},
       [](ChargeToolsModel& m) { m.AddCharge(m.CurrentTool(ToolType::CameraCharge), 1); }, 10,
       {"charge CameraCharge 10"}, 0},
      {"2 - an ActionDelta of 3", ToolType::ShovelCharge, "SickleSoft1", 2, {},
       [](ChargeToolsModel& m) { m.RemoveDeltaCharge(ToolType::ShovelCharge); }, 0, {"charge ShovelCharge 0"}, 0},
      {"far below zero", ToolType::CameraCharge, "CamSoft1", 3, {},
       [](ChargeToolsModel& m) { m.AddCharge(ToolType::CameraCharge, -1000); }, 0, {"charge CameraCharge 0"}, 0},
      {"a MaxCharge of 0 gives 0", ToolType::CameraCharge, "CamSoft1", 3, {},
       [noMax](ChargeToolsModel& m) { m.AddCharge(noMax, 5); }, 0, {"charge CameraCharge 0"}, 0},
      {"battery 0.3 on a maximum of 7 adds 2", ToolType::ShovelCharge, "SickleSoft1", 1, {{"weak", 1}},
       [this](ChargeToolsModel& m) { m.FillToolWithBattery(ToolType::ShovelCharge, db->GetBatteryById("weak")); }, 3,
       {"charge ShovelCharge 3", "battery used"}, 0},
      {"a full tool keeps its battery", ToolType::CameraCharge, "CamSoft1", 10, {{"weak", 1}},
       [this](ChargeToolsModel& m) { m.FillToolWithBattery(ToolType::CameraCharge, db->GetBatteryById("weak")); },
       10, {}, 1},
      {"an over-full tool keeps its battery and its charge", ToolType::CameraCharge, "CamHard1", 12, {{"weak", 1}},
       [this](ChargeToolsModel& m) { m.FillToolWithBattery(ToolType::CameraCharge, db->GetBatteryById("weak")); },
       12, {}, 1},
      {"no battery of that id owned", ToolType::CameraCharge, "CamSoft1", 3, {{"weak", 0}},
       [this](ChargeToolsModel& m) { m.FillToolWithBattery(ToolType::CameraCharge, db->GetBatteryById("weak")); }, 3,
       {}, 0},
      {"no current tool", ToolType::CameraCharge, nullptr, 3, {},
       [](ChargeToolsModel& m) {
         m.AddCharge(ToolType::CameraCharge, 4);
         m.RemoveDeltaCharge(ToolType::CameraCharge);
         m.BoundChargeToMax(ToolType::CameraCharge);
       },
       3, {}, 0},
      {"a type without a saved group", ToolType::CameraCharge, "CamSoft1", 3, {},
       [](ChargeToolsModel& m) {
         // These ToolType values have no entry in ToolsState. The calls must neither throw nor
         // touch the 3 saved for CameraCharge.
         m.AddCharge(ToolType::Camera, 4);
         m.RemoveDeltaCharge(ToolType::Sickle);
         m.SetToolId(ToolType::Camera, CurrencyType::Soft, "CamSoft1");
       },
       3, {}, 0},
      {"the cheat's bounds raise nothing", ToolType::ShovelCharge, "SickleSoft1", 3, {},
       [](ChargeToolsModel& m) { m.BoundChargeToMax(ToolType::ShovelCharge); }, 7, {}, 0},
  };
  for (const auto& row : rows) {
    // A new state plus StateReplaced gives each row a fresh game on the same model, so a tool or
    // charge from one row cannot reach the next. In the first row the model does not exist yet;
    // Recorded resolves it.
    State().ChargeToolsState = ChargeToolsState();
    save->StateReplaced().Raise();
    ChargeToolsModel& model = Recorded();
    // Needed by the row without a tool, where Own is skipped and the charge is read back as Soft.
    ToolState(row.type).Charge.insert_or_assign(CurrencyType::Soft, row.charge);
    if (row.tool) Own(row.type, row.tool, row.charge);
    Tools().Batteries = row.batteries;
    events.clear();
    engine::LogCapture log;
    row.act(model);
    const ChargeDbItem* current = model.CurrentTool(row.type);
    EXPECT_EQ(model.GetCharge(row.type, current ? current->CurrencyType : CurrencyType::Soft), row.after) << row.label;
    EXPECT_EQ(events, row.events) << row.label;
    auto weak = Tools().Batteries.find("weak");
    EXPECT_EQ(weak == Tools().Batteries.end() ? 0 : weak->second, row.weakAfter) << row.label;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << row.label;
  }
}

TEST_F(ChargeToolsModelTest, EveryChangeOfChargeIsLoggedBeforeAndAfter) {
  ChargeToolsModel& model = Model();
  Own(ToolType::CameraCharge, "CamSoft1", 7);
  engine::LogCapture log;
  // The sum is 12 but the log shows 10, so the new charge is logged after clamping. The capture
  // begins after Own, which keeps the setup out of the compared lines.
  model.AddCharge(ToolType::CameraCharge, 5);
  EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{{LogLevel::Warning, "[ToolModel] Old charge 7"},
                                                       {LogLevel::Warning, "[ToolModel] New charge 10"}}));
}

TEST_F(ChargeToolsModelTest, WithoutACurrentToolTheQueriesAnswerSafeValues) {
  // The answers for a missing tool differ: GetLevel gives -1, while GetCurrentToolLevel gives 0
  // for a null record. The two level queries are therefore not interchangeable for a caller that
  // tests for "no tool".
  ChargeToolsModel& model = Model();
  EXPECT_EQ(model.CurrentTools().size(), 2u);
  EXPECT_EQ(model.GetCharge(ToolType::CameraCharge), 0);
  EXPECT_EQ(model.GetLevel(ToolType::CameraCharge), -1);
  EXPECT_EQ(model.GetMaxCharge(ToolType::ShovelCharge), 1) << "a fill charge / max never divides by zero";
  EXPECT_EQ(model.GetActionDelta(ToolType::ShovelCharge), 0);
  EXPECT_EQ(ChargeToolsModel::GetCurrentToolLevel(nullptr), 0);
  Own(ToolType::CameraCharge, "CamSoft2", 4);
  EXPECT_EQ(model.GetLevel(ToolType::CameraCharge), 2);
  EXPECT_EQ(model.GetMaxCharge(ToolType::CameraCharge), 12);
  EXPECT_EQ(model.GetActionDelta(ToolType::CameraCharge), 2);
  EXPECT_EQ(model.GetCurrentToolLevel(ToolType::CameraCharge, CurrencyType::Soft), 2);
}

TEST_F(ChargeToolsModelTest, BatteriesCountTowardTheOpenSlots) {
  ChargeToolsModel& model = Model();
  EXPECT_EQ(model.BatteriesSlotCount(), 4);
  // Free slots are the slot count minus the batteries owned minus the number asked for: with 1
  // weak and 2 strong, 4 - 3 - 0 = 1 and 4 - 3 - 2 = -1. The negative result is passed on
  // unclamped, so it tells how many slots are short.
  struct Case {
    core::OrderedMap<std::string, std::int32_t> owned;
    std::int32_t freeForNone, freeForTwo;
    bool empty;
    std::int32_t weak, strong;
  } cases[] = {
      {{}, 4, 2, true, 0, 0},
      {{{"weak", 0}}, 4, 2, true, 0, 0},
      {{{"weak", 1}, {"strong", 2}}, 1, -1, false, 1, 2},
      // A battery the database does not know still takes a slot, but counts as no battery of any type.
      {{{"gone", 3}}, 1, -1, true, 0, 0},
  };
  for (const auto& c : cases) {
    Tools().Batteries = c.owned;
    EXPECT_EQ(model.GetFreeBatterySlots(0), c.freeForNone);
    EXPECT_EQ(model.GetFreeBatterySlots(2), c.freeForTwo);
    EXPECT_EQ(model.AreSlotsEmpty(), c.empty);
    EXPECT_EQ(model.GetBatteriesCount(BatteryType::Weak), c.weak);
    EXPECT_EQ(model.GetBatteriesCount(BatteryType::Strong), c.strong);
  }
  // A type without a definition is skipped.
  db->Batteries.pop_back();
  Tools().Batteries = {{"strong", 2}};
  EXPECT_TRUE(model.AreSlotsEmpty());
}

TEST_F(ChargeToolsModelTest, BatteriesAreAddedAndRemovedButNeverBelowZero) {
  ChargeToolsModel& model = Model();
  model.AddBattery("weak", 2);
  model.AddBattery("weak", 1);
  model.AddItem("strong", 4);
  EXPECT_EQ(Tools().Batteries, (core::OrderedMap<std::string, std::int32_t>{{"weak", 3}, {"strong", 4}}));
  model.RemoveItem("weak", 1);
  model.RemoveBattery("strong", 4);
  EXPECT_EQ(Tools().Batteries, (core::OrderedMap<std::string, std::int32_t>{{"weak", 2}, {"strong", 0}}))
      << "an entry stays at 0";
  engine::LogCapture log;
  // Taking 5 from 2 is not refused as a whole: the entry drops to 0 and the error is logged as
  // well. An id that was not owned gets no entry, and adding 0 is an error that leaves the count
  // alone.
  model.RemoveBattery("weak", 5);
  model.RemoveBattery("never", 1);
  model.AddBattery("weak", 0);
  EXPECT_EQ(Tools().Batteries, (core::OrderedMap<std::string, std::int32_t>{{"weak", 0}, {"strong", 0}}));
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (Lines{"Can't delete battery", "Can't delete battery", "[ToolModel] Can't add 0 batteries weak"}));
}

TEST_F(ChargeToolsModelTest, GivingAToolSetsItsStartChargeMakesItCurrentAndRecordsItThenReports) {
  // The tutorial progress has to be read before the time manager and the model are created, since
  // it decides whether giving a tool also starts its timer.
  StartScenarios();
  ChargeToolsTimeManager& timers = AddTimeManager();
  ChargeToolsModel& model = Recorded();
  bool timerAtReport = false;
  const ChargeDbItem* currentAtReport = nullptr;
  // This second listener takes a snapshot at the moment of the event. Checking after the call
  // could not show that the timer and the current tool were set before the report.
  model.OnToolChanged += [&](ToolType type, CurrencyType currency) {
    timerAtReport = timers.IsInited(type, currency);
    currentAtReport = model.CurrentTool(type);
  };
  model.GiveChargeTool(ToolType::CameraCharge, "CamSoft1");
  EXPECT_EQ(events, Lines{"tool CameraCharge Soft"}) << "the start charge is set without ChargeUpdated";
  EXPECT_TRUE(timerAtReport) << "the tutorial has passed: the timer runs before the report";
  EXPECT_EQ(currentAtReport, db->FindToolById("CamSoft1"));
  EXPECT_EQ(model.GetCharge(ToolType::CameraCharge), 5);
  EXPECT_EQ(ToolState(ToolType::CameraCharge).CurrentId, "CamSoft1");
  EXPECT_EQ(ToolState(ToolType::CameraCharge).Ids.at(CurrencyType::Soft), "CamSoft1");
  EXPECT_TRUE(ToolState(ToolType::CameraCharge).TimerInited.at(CurrencyType::Soft));

  // Recording ownership does not change the tool in use.
  events.clear();
  // With an id alone, the type and currency come from the database record. The hard camera's
  // charge stays 0 instead of its start count of 12, because the start charge belongs to giving a
  // tool, not to recording it.
  model.SetToolId("CamHard1");
  EXPECT_EQ(events, Lines{"tool CameraCharge Hard"});
  EXPECT_EQ(model.CurrentTool(ToolType::CameraCharge), db->FindToolById("CamSoft1"));
  EXPECT_EQ(model.GetToolId(ToolType::CameraCharge, CurrencyType::Hard), "CamHard1");
  EXPECT_EQ(model.GetCharge(ToolType::CameraCharge, CurrencyType::Hard), 0);

  engine::LogCapture log;
  events.clear();
  model.GiveChargeTool(ToolType::CameraCharge, "SickleSoft1");
  EXPECT_EQ(log.Messages(LogLevel::Error),
            Lines{"[ToolModel] Can't give SickleSoft1 as a CameraCharge: it is a ShovelCharge"});
  EXPECT_EQ(ToolState(ToolType::ShovelCharge).Ids.at(CurrencyType::Soft), "") << "nothing given to either tool";
  EXPECT_EQ(model.GetCharge(ToolType::CameraCharge), 5);
  EXPECT_TRUE(events.empty());
}

TEST_F(ChargeToolsModelTest, BeforeTheToolsTutorialNoTimerStarts) {
  StartScenarios(Lines{"State 44"});
  ChargeToolsTimeManager& timers = AddTimeManager();
  ChargeToolsModel& model = Model();
  // The same call on two tools ends differently: with this progress the sickle gets neither a
  // running timer nor the saved TimerInited flag, while the camera's timer runs.
  model.GiveChargeTool(ToolType::ShovelCharge, "SickleSoft1");
  model.GiveChargeTool(ToolType::CameraCharge, "CamSoft1");
  EXPECT_FALSE(timers.IsInited(ToolType::ShovelCharge, CurrencyType::Soft));
  EXPECT_FALSE(ToolState(ToolType::ShovelCharge).TimerInited.at(CurrencyType::Soft));
  EXPECT_TRUE(timers.IsInited(ToolType::CameraCharge, CurrencyType::Soft)) << "the camera's tutorial point is passed";
}

TEST_F(ChargeToolsModelTest, PurchasesAndDeliveriesReportInTheirOrder) {
  StartScenarios();
  ChargeToolsModel& model = Recorded();
  Own(ToolType::CameraCharge, "CamSoft1", 3);
  events.clear();
  // The purchase records CamSoft2 as the owned soft camera, yet CamSoft1 stays in use.
  // ChargableItemBought comes first, so its listeners run before OnToolChanged has reported the
  // new id.
  trade->itemBought.Raise("CamSoft2", 1, 300, CurrencyType::Soft);
  EXPECT_EQ(events, (Lines{"bought CamSoft2", "tool CameraCharge Soft"}));
  EXPECT_EQ(model.GetToolId(ToolType::CameraCharge, CurrencyType::Soft), "CamSoft2");
  EXPECT_EQ(model.CurrentTool(ToolType::CameraCharge), db->FindToolById("CamSoft1"));

  events.clear();
  engine::LogCapture log;
  trade->itemBought.Raise("weak", 2, 50, CurrencyType::Soft);
  trade->itemBought.Raise("fam_lampwick_1", 1, 20, CurrencyType::Soft);
  EXPECT_TRUE(events.empty()) << "the model buys only tools";
  EXPECT_TRUE(Tools().Batteries.empty()) << "batteries bought are counted by the time manager";

  events.clear();
  // A delivery through AddItem raises no "bought" line, unlike a purchase announced by the trade
  // model. It reports the tool first and the general model change last.
  model.AddItem("SickleHard1", 1);
  EXPECT_EQ(events, (Lines{"tool ShovelCharge Hard", "model change"}));
  events.clear();
  model.RemoveItem("SickleHard1", 1);
  EXPECT_EQ(events, Lines{"model change"});

  // Any slot-group record opens the whole StartOffer group and nothing else.
  Lines slotEvents;
  Slots().CollectionUpdate += [&] { slotEvents.push_back("update"); };
  model.AddItem("slots_hard", 5);
  EXPECT_EQ(slotEvents, Lines{"update"});
  EXPECT_EQ(Slots().GetOpenSlotsCount(BatterySlotType::StartOffer), 2);
  EXPECT_EQ(Slots().GetOpenSlotsCount(BatterySlotType::Hard), 0);

  EXPECT_TRUE(model.IsNewToolItem("weak"));
  EXPECT_TRUE(model.IsNewToolItem("slots_extra"));
  // The template argument picks the kind of record to look for, so the same id is chargeable as a
  // Battery but not as a ChargeDbItem.
  EXPECT_TRUE(model.IsChargeable<Battery>("strong"));
  EXPECT_FALSE(model.IsChargeable<ChargeDbItem>("strong"));
  EXPECT_TRUE(model.IsChargeable<BatterySlots>("slots_start"));
  EXPECT_FALSE(ChargeToolsModel::IsChargeable<Battery>(nullptr));
}

TEST_F(ChargeToolsModelTest, UnknownIdsChangeNothing) {
  ChargeToolsModel& model = Recorded();
  Own(ToolType::CameraCharge, "CamSoft1", 3);
  Tools().Batteries = {{"weak", 1}};
  // The whole tool state is compared as JSON, so a stray entry under the unknown id would show up
  // just as a changed value would.
  const std::string before = app::JsonUtils::GetJsonString(Tools());
  events.clear();
  engine::LogCapture log;
  model.SetToolId("nope");
  model.GiveChargeTool(ToolType::CameraCharge, "nope");
  model.AddItem("nope", 1);
  model.RemoveItem("nope", 1);
  model.RemoveBattery("nope", 1);
  EXPECT_EQ(app::JsonUtils::GetJsonString(Tools()), before);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
  EXPECT_EQ(log.Messages(LogLevel::Error), Lines{"Can't delete battery"});
}

TEST_F(ChargeToolsModelTest, ASavedStateIsReadDefensively) {
  // The save is damaged before Model is first called, since resolving the model is what reads it.
  // The damage covers a missing group and charge, an unknown id, a tool under the wrong currency
  // or type, and negative numbers.
  Tools().ToolsState.erase(ToolType::ShovelCharge);
  ChargeToolState& camera = ToolState(ToolType::CameraCharge);
  camera.Ids.insert_or_assign(CurrencyType::Soft, "Vanished");
  camera.Ids.insert_or_assign(CurrencyType::Hard, "CamSoft2");  // a soft tool saved as the hard one
  camera.CurrentId = "SickleSoft1";
  camera.Charge.erase(CurrencyType::Hard);
  camera.Charge.insert_or_assign(CurrencyType::Soft, -4);
  Tools().Batteries = {{"weak", -2}, {"retired", 1}};
  engine::LogCapture log;
  // The capture must already be open at this call. Warnings come in reading order, not in the
  // order of the damage above: camera before sickle, Soft before Hard within the camera, batteries
  // last.
  ChargeToolsModel& model = Model();
  EXPECT_EQ(log.Messages(LogLevel::Warning),
            (Lines{"[ToolModel] The saved charge of CameraCharge Soft is -4; read as 0",
                   "[ToolModel] The saved tool id \"Vanished\" is no CameraCharge Soft tool; read as none",
                   "[ToolModel] The saved CameraCharge charge has no Hard entry; it starts as in a new game",
                   "[ToolModel] The saved tool id \"CamSoft2\" is no CameraCharge Hard tool; read as none",
                   "[ToolModel] The saved current tool \"SickleSoft1\" is no CameraCharge tool; read as none",
                   "[ToolModel] The saved state has no ShovelCharge; it starts as in a new game",
                   "[ToolModel] The saved count of battery \"weak\" is -2; read as 0",
                   "[ToolModel] The saved battery \"retired\" is not in the database; it is kept"}));
  EXPECT_EQ(model.CurrentTool(ToolType::CameraCharge), nullptr);
  // Repairs are written back into the save as well as the model: unusable ids become empty, the
  // missing sickle group exists again, and a battery the database does not know keeps its count.
  EXPECT_EQ(camera.Ids.at(CurrencyType::Soft), "");
  EXPECT_EQ(camera.Ids.at(CurrencyType::Hard), "");
  EXPECT_EQ(camera.Charge.at(CurrencyType::Hard), 0);
  EXPECT_FALSE(camera.CurrentId.has_value());
  EXPECT_EQ(ToolState(ToolType::ShovelCharge).Charge.at(CurrencyType::Soft), 0);
  EXPECT_EQ(Tools().Batteries.at("weak"), 0);
  EXPECT_EQ(Tools().Batteries.at("retired"), 1);

  // A valid save is restored quietly: camera first, then sickle.
  State().ChargeToolsState = ChargeToolsState();
  // The default state already has both tool groups, so this lookup works before the model has read
  // it. The camera reference above belongs to the replaced state and is not used from here on.
  ToolState(ToolType::ShovelCharge).Ids.insert_or_assign(CurrencyType::Soft, "SickleSoft1");
  ToolState(ToolType::ShovelCharge).CurrentId = "SickleSoft1";
  engine::LogCapture quiet;
  // The model already exists, so this event is what makes it read the new save.
  save->StateReplaced().Raise();
  EXPECT_TRUE(quiet.Lines().empty());
  EXPECT_EQ(model.CurrentTool(ToolType::ShovelCharge), db->FindToolById("SickleSoft1"));
}

}  // namespace
}  // namespace collecting
