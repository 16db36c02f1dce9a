#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/localization/localization.h"
#include "app/models/currency_model.h"
#include "app/models/player_model.h"
#include "app/scenes/scene_fixture.h"
#include "app/time/current_time_provider.h"
#include "collecting/battery_limited_collection.h"
#include "collecting/charge_tools_db.h"
#include "collecting/charge_tools_model.h"
#include "collecting/charge_tools_time_manager.h"
#include "core/date_time.h"
#include "core/di/scene_object_builder.h"
#include "domain/shops/i_trade_model.h"
#include "domain/ui/recording_allert_helper.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "scenarios/quest_scenario_files.h"
#include "scenarios/quest_scenario_runner.h"
#include "scenarios/quest_scenario_save_model.h"

namespace collecting::testing {

using Lines = std::vector<std::string>;

// The game clock, moved by the test.
struct ManualGameClock final : app::ICurrentTimeProvider {
  core::DateTime now = *core::DateTime::ParseIso("2026-05-01T10:00:00Z");
  core::DateTime CurrentTimeUtc() override { return now; }
  void Advance(core::TimeSpan span) { now = now + span; }
};

// A trade model whose purchases the test announces.
struct FakeTradeModel final : shops::ITradeModel {
  engine::Event<std::string, std::int32_t, std::int32_t, app::CurrencyType> itemBought;
  engine::Event<std::string, std::int32_t, std::int32_t, app::CurrencyType>& ItemBought() override { return itemBought; }
  TradeEvent& ItemSold() override { return itemSold; }
  TradeEvent itemSold;
};

inline ChargeDbItem Tool(std::string id, ToolType type, app::CurrencyType currency, std::int32_t level,
                         std::int32_t start, std::int32_t span, std::int32_t delta, std::int32_t max,
                         std::int32_t action) {
  ChargeDbItem tool;
  tool.Id = std::move(id);
  tool.ToolType = type;
  tool.CurrencyType = currency;
  tool.Level = level;
  tool.Description = "DESC_" + tool.Id;
  tool.Sprite = "camera_soft_1";
  tool.ChargeStartCount = start;
  tool.TimeSpan = span;
  tool.ChargeTimeDelta = delta;
  tool.MaxCharge = max;
  tool.ActionDelta = action;
  return tool;
}

inline Battery MakeBattery(std::string id, BatteryType type, std::int32_t level, float power) {
  Battery battery;
  battery.Id = std::move(id);
  battery.Type = type;
  battery.Level = level;
  battery.RestorePower = power;
  battery.Sprite = type == BatteryType::Strong ? "battery_strong" : "battery_weak";
  return battery;
}

inline BatterySlots Slots(std::string id, BatterySlotType type, std::int32_t open, std::int32_t count,
                          app::CurrencyType currency = app::CurrencyType::Soft, std::int32_t price = 0) {
  BatterySlots slots;
  slots.Id = std::move(id);
  slots.SlotType = type;
  slots.Open = open;
  slots.SlotCount = count;
  slots.CurrencyType = currency;
  slots.OpenPrice = price;
  slots.OrderOpen = static_cast<std::int32_t>(type);
  slots.OrderClose = static_cast<std::int32_t>(type);
  return slots;
}

// The design data of these tests: cameras of both variants and two levels each (the hard level 1 starts above
// its maximum), sickles, a weak battery of 0.3 and a strong one of 0.5, and the five slot groups.
inline std::shared_ptr<ChargeToolsDb> TestDb() {
  using app::CurrencyType;
  auto db = std::make_shared<ChargeToolsDb>();
  db->ChargeTools = {
      Tool("CamSoft1", ToolType::CameraCharge, CurrencyType::Soft, 1, 5, 600, 1, 10, 1),
      Tool("CamSoft2", ToolType::CameraCharge, CurrencyType::Soft, 2, 6, 300, 2, 12, 2),
      Tool("CamHard1", ToolType::CameraCharge, CurrencyType::Hard, 1, 12, 7, 1, 10, 1),
      Tool("CamHard2", ToolType::CameraCharge, CurrencyType::Hard, 2, 8, 60, 1, 20, 1),
      Tool("SickleSoft1", ToolType::ShovelCharge, CurrencyType::Soft, 1, 4, 600, 1, 7, 3),
      Tool("SickleHard1", ToolType::ShovelCharge, CurrencyType::Hard, 1, 6, 120, 1, 9, 1),
  };
  db->Batteries = {MakeBattery("weak", BatteryType::Weak, 1, 0.3f), MakeBattery("strong", BatteryType::Strong, 2, 0.5f)};
  db->BatterySlots = {
      Slots("slots_start", BatterySlotType::Start, 0, 3),
      Slots("slots_soft", BatterySlotType::Soft, 1, 4, CurrencyType::Soft, 100),
      Slots("slots_hard", BatterySlotType::Hard, 0, 3, CurrencyType::Hard, 5),
      Slots("slots_offer", BatterySlotType::StartOffer, 0, 2),
      Slots("slots_extra", BatterySlotType::Extra, 0, 2),
  };
  return db;
}

// The packaged localisation table, loaded from a data folder of its own, for as long as it lives.
struct PackagedLocalization {
  engine::TempFolder data;
  std::filesystem::path previous = engine::FileSystem::PersistentDataPath();
  bool pathSet = (engine::FileSystem::SetPersistentDataPath(data.Path()), true);
  engine::ScopedPreferences preferences;
  app::ScopedLocalization localization;
  ~PackagedLocalization() { engine::FileSystem::SetPersistentDataPath(previous); }
};

// A headless engine with the charge tools wired as the game wires them, over a game state in memory: the
// design data above, the wallet, recorded alerts, a stepped game clock, an announcing trade model and the
// scenario runner that answers the tutorial question. Resolve the model (or add the time manager) after
// setting the tutorial's progress.
struct ChargeToolsFixture : app::testing::SceneFixture {
  // Runs at every save of the game state.
  struct SaveWatch {
    std::function<void()> onSave;
    void Add(const std::string&) {
      if (onSave) onSave();
    }
  };

  // Over the packaged resources (with their database) instead of the test's own and TestDb.
  std::unique_ptr<engine::ScopedResourceRoot> packagedRoot;
  core::ScopedDeviceClock deviceClock{*core::DateTime::ParseIso("2026-05-01T10:00:00Z"), core::TimeSpan()};
  core::di::SceneObjectBuilder container;
  SaveWatch saveWatch;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>(saveWatch);
  std::shared_ptr<ChargeToolsDb> db;
  std::shared_ptr<ui::testing::RecordingAllertHelper> alerts = std::make_shared<ui::testing::RecordingAllertHelper>();
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>();
  std::shared_ptr<FakeTradeModel> trade = std::make_shared<FakeTradeModel>();
  std::shared_ptr<app::PlayerModel> player = std::make_shared<app::PlayerModel>();

  explicit ChargeToolsFixture(bool withTradeModel = true, bool packaged = false)
      : packagedRoot(packaged ? std::make_unique<engine::ScopedResourceRoot>(std::filesystem::path(GLIMMER_SOURCE_DIR) /
                                                                             "assets")
                              : nullptr),
        db(packaged ? ChargeToolsDb::Load("Definitions/ChargeToolsDB") : TestDb()) {
    player->SaveController = save;
    player->OnInjected();
    player->FirstScenarioGiven(true);
    // The container does not own itself, as in the game.
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    container.RegisterInstance<app::ISaveController, app::testing::FakeSaveController>(save);
    container.RegisterInstance(db);
    container.RegisterInstance<ui::IAllertHelper, ui::testing::RecordingAllertHelper>(alerts);
    container.RegisterInstance<app::ICurrentTimeProvider, ManualGameClock>(clock);
    if (withTradeModel) container.RegisterInstance<shops::ITradeModel, FakeTradeModel>(trade);
    container.RegisterInstance(player);
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterSingleton<scenarios::IQuestScenarioFiles, scenarios::QuestScenarioFiles>();
    container.RegisterSingleton<scenarios::IQuestScenarioSaveModel, scenarios::QuestScenarioSaveModel>();
    container.RegisterSingleton<scenarios::QuestScenarioRunner>();
    container.RegisterSingleton<BatteryLimitedCollection>();
    container.RegisterSingleton<ChargeToolsModel>();
    container.RegisterSceneObject<ChargeToolsTimeManager>("TimeManager");
  }
  ~ChargeToolsFixture() { container.Resolve<scenarios::QuestScenarioRunner>()->OnDispose(); }

  app::GameState& State() { return save->state; }
  ChargeToolsState& Tools() { return State().ChargeToolsState; }
  ChargeToolState& ToolState(ToolType type) { return *Tools().ToolsState.at(type); }

  // The tutorial progress the runner reads at start-up: no tutorial save at all (every tool tutorial passed),
  // or the main tutorial's save with these executed states.
  void StartScenarios(std::optional<Lines> mainTutorialStates = std::nullopt) {
    if (mainTutorialStates) {
      auto tutorial = std::make_shared<scenarios::ScenarioSave>();
      tutorial->ScenarioName = scenarios::QuestScenarioRunner::MainTutorial;
      tutorial->ExecutedActions = std::move(mainTutorialStates);
      State().ScenarioSaves.insert_or_assign(*tutorial->ScenarioName, tutorial);
    }
    engine::LogCapture quiet;
    container.Resolve<scenarios::QuestScenarioRunner>()->Initialize();
  }

  ChargeToolsModel& Model() { return *container.Resolve<ChargeToolsModel>(); }
  BatteryLimitedCollection& Slots() { return *container.Resolve<BatteryLimitedCollection>(); }
  app::CurrencyModel& Wallet() { return *container.Resolve<app::CurrencyModel>(); }
  // The start scene's "TimeManager", built up when it is created; it starts in the next frame.
  ChargeToolsTimeManager& AddTimeManager() {
    engine::Node* node = Node("TimeManager");
    world.KeepAcrossSceneLoads(*node);
    return *node->AddComponent<ChargeToolsTimeManager>();
  }
  ChargeToolsTimeManager* TimeManager() {
    engine::Node* node = world.FindNode("TimeManager");
    return node ? node->GetComponent<ChargeToolsTimeManager>() : nullptr;
  }
  // One frame of dt seconds of game time, with the game clock moving along.
  void Step(float dt) {
    clock->Advance(core::TimeSpan::FromSeconds(static_cast<double>(dt)));
    engine.Step(dt);
  }
};

}  // namespace collecting::testing
