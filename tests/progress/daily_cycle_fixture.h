/*
 * Assembles a DailyQuestModel by plain member assignment, so that a test can drive whole days of
 * quest refreshes in memory. The model, the player and the wallet share one fake save controller,
 * so State(), Box() and Quests() show what the model has just written. A test scripts the random
 * answers, turns generators on with Switch(), and then moves time with StepTo(), which updates the
 * timer the model is armed on. The answers have to be queued before the call or the step that
 * draws them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/time/runtime_timer.h"
#include "app/time/time_fixture.h"
#include "collecting/answering_random.h"
#include "core/di/container.h"
#include "domain/ui/recording_allert_helper.h"
#include "engine/log.h"
#include "progress/daily_quest_model.h"
#include "progress/recording_reward_popup.h"
#include "scenarios/quest_script_fixture.h"
#include "shops/fake_trade_events.h"

namespace progress::testing {

// The daily quest model with everything it listens to: the real runtime timer on a stepped game clock
// (1 March 2025, 02:00 UTC), a 100-stack inventory, a small catalogue (owl_1..owl_4 familiars of a "Tree"
// group, fox_4 of a forest group, fern_4 a plant of an "OpenField" group, ware "bonus_coins"), the player's
// last visited place, a fake trade model, a recording popup and alert, and a scripted random generator.
// Templates: one per generated activity; an advertisement template only where a test adds one.
class DailyCycleFixture : public ::testing::Test {
 protected:
  // The model's own OnInjected() is not called here, so the cycle starts with the first Switch()
  // of a test. The player and the currency model get their save controller before their
  // OnInjected() runs.
  DailyCycleFixture() {
    // With the clock starting at 02:00, the first scheduled refresh at 03:00 is one hour away.
    db->Hour = 3;
    db->Minute = 0;
    db->SoftByDailyQuests = 50;
    db->PhotoFamiliarTemplates = {Template("PHOTO", "PHOTO_SPOT", 2, 5, 30)};
    db->CutPlantTemplates = {Template("CUT", "CUT_SPOT", 3, 3, 20)};
    db->BuyItemTemplates = {Template("BUY", "", 1, 2, 15)};
    groups->CollectibleGroups = {
        scenarios::testing::Group("owl", app::CollectibleGroupType::Familiars, {"owl_1", "owl_2", "owl_3", "owl_4"}),
        scenarios::testing::Group("fox", app::CollectibleGroupType::Familiars, {"fox_1", "fox_2", "fox_3", "fox_4"},
                                  app::UnlockID::UL_Forest),
        scenarios::testing::Group("fern", app::CollectibleGroupType::Plants, {"fern_1", "fern_4"}),
    };
    // Groups are addressed by position: 0 is owl and 2 is fern. The fox group is given an unlock
    // id instead of a location. Insert new groups at the end, or these indexes move to the wrong
    // entries.
    groups->CollectibleGroups[0].Location = app::Location::Tree | app::Location::Lake;
    groups->CollectibleGroups[2].Location = app::Location::OpenField;
    itemDb->LoadFromText(Catalogue());
    itemsDatabase->ItemDB = itemDb;
    itemsDatabase->CollectableGroupsDB = groups;
    player->SaveController = save;
    player->OnInjected();
    timer->CurrentTimeProvider = clock;
    settings->DailyHardRewardAmount = 5;
    purchases->InAppSettings = settings;
    currency->SaveController = save;
    currency->OnInjected();
    container->RegisterInstance<IRewardPopup>(popup);
    container->RegisterInstance<ui::IAllertHelper>(alerts);

    model->Timer = timer;
    model->DailyQuestDB = db;
    model->CurrentTimeProvider = clock;
    model->SaveController = save;
    model->ItemsDatabase = itemsDatabase;
    model->CurrencyModel = currency;
    model->PlayerItemsModel = items;
    model->PlayerModel = player;
    model->ItemDB = itemDb;
    model->CollectableGroupsDB = groups;
    model->TradeModel = trade;
    model->InAppPurchases = purchases;
    model->Container = container;
    // Counts every change event, including those raised by setup calls such as AddDailyQuest(), so
    // a test interested in one step sets the counter to 0 just before it.
    model->OnDataChange += [this] { ++changes; };
  }

  // Builds a template whose goal is drawn from `min` up to but not including `max`: 2 and 5 give
  // 2, 3 or 4, while 1 and 2 can give nothing but 1. Each call makes its own reward entry of two
  // bonus_coins, so templates do not share one.
  static DailyQuestTemplate Template(const std::string& description, const std::string& spot, int min, int max,
                                     int soft) {
    DailyQuestTemplate t;
    t.Description = "SCRIPTABLE_" + description;
    // An empty spot stays empty rather than becoming a bare "SCRIPTABLE_" prefix, which marks a
    // template without a text for location targets.
    t.DescriptionForSpot = spot.empty() ? "" : "SCRIPTABLE_" + spot;
    t.MinCount = min;
    t.MaxCount = max;
    t.Rewards = {std::make_shared<CollectibleParamForDailyQuests>(app::InventoryId(app::InventoryType::Item, "bonus_coins", 0), 2)};
    t.Soft = soft;
    return t;
  }
  // Writes the item catalogue as JSON text, which the constructor loads into the item database.
  static std::string Catalogue() {
    std::string items = R"([{"Id":"bonus_coins","Components":[{"$type":"Zerv.Tavik.Items.Inventoriable, Tavik.Game",)"
                        R"("TextureName":"tex_bonus"}]})";
    // Each card begins with its own comma, so it can only follow an existing entry; bonus_coins,
    // written first, provides it. The closing bracket is added at the return.
    const auto card = [&](const std::string& id, const char* kind, int stars) {
      items += R"(,{"Id":")" + id + R"(","Components":[{"$type":"Zerv.Tavik.Items.Inventoriable, Tavik.Game",)" +
               R"("TextureName":"tex_)" + id + R"("},{"$type":"Zerv.Tavik.Items.)" + kind + R"(, Tavik.Game","Star":)" +
               std::to_string(stars) + "}]}";
    };
    for (int star = 1; star <= 4; ++star) card("owl_" + std::to_string(star), "FamiliarComponent", star);
    card("fox_4", "FamiliarComponent", 4);
    card("fern_4", "PlantComponent", 4);
    return items + "]";
  }

  // The switches as the scenarios and the cheat panel set them.
  void Switch(bool photo, bool plants, bool purchases, bool ads) {
    model->GeneratorIsActive(std::array<bool, 4>{photo, plants, purchases, ads});
  }
  // The clock moved in steps of `stepMs` up to `to`, the timer updated after each step.
  void StepTo(core::DateTime to, std::int64_t stepMs = 1000) {
    while (clock->CurrentTimeUtc() < to) {
      // The last step is cut to what is left, so the clock lands exactly on `to`: with 400 ms left
      // and a step of 1000 ms it advances by 400 ms.
      const core::TimeSpan left = to - clock->CurrentTimeUtc();
      clock->Advance(std::min(left, core::TimeSpan(stepMs * core::TimeSpan::TicksPerMillisecond)));
      timer->Update();
    }
  }
  // Returns the first quest of that activity in list order, skipping null entries, or null when
  // there is none.
  std::shared_ptr<DailyQuest> QuestOf(DailyActivity activity) {
    for (const auto& quest : Quests())
      if (quest && quest->ActivityType == activity) return quest;
    return nullptr;
  }
  // Adds up the whole pool because progress may be spread over several entries: 1 and 2 count as
  // 3. An empty pool gives 0.
  static std::int32_t Counted(const DailyQuest& quest) {
    std::int32_t sum = 0;
    for (const auto& entry : quest.AddedItemsPool) sum += entry->Quantity;
    return sum;
  }
  // These accessors return references into the saved state, so a write through them is seen by the
  // model at its next read. Copy the value to compare it before and after a step.
  app::GameState& State() { return save->state; }
  app::DailyQuestRewardBox& Box() { return save->state.RewardBox; }
  app::GameState::List<DailyQuest>& Quests() { return save->state.DailyQuests; }
  app::ILimitedItemCollection& Inventory() { return items->Inventory(); }

  // Declared first, so the log capture exists before the other members are built and outlives
  // them.
  engine::LogCapture log;
  collecting::testing::ScopedAnsweringRandom random;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock = std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2025, 3, 1, 2));
  std::shared_ptr<app::RuntimeTimer> timer = std::make_shared<app::RuntimeTimer>();
  std::shared_ptr<app::DailyQuestDB> db = std::make_shared<app::DailyQuestDB>();
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<app::ItemDB> itemDb = std::make_shared<app::ItemDB>();
  std::shared_ptr<app::ItemsDatabase> itemsDatabase = std::make_shared<app::ItemsDatabase>();
  std::shared_ptr<app::PlayerModel> player = std::make_shared<app::PlayerModel>();
  std::shared_ptr<online::InAppSettings> settings = std::make_shared<online::InAppSettings>();
  std::shared_ptr<online::InAppPurchases> purchases = std::make_shared<online::InAppPurchases>();
  std::shared_ptr<app::CurrencyModel> currency = std::make_shared<app::CurrencyModel>();
  // Built from `groups`, so it has to stay below that member: members are initialised in the order
  // of their declaration.
  std::shared_ptr<scenarios::testing::FakePlayerItems> items = std::make_shared<scenarios::testing::FakePlayerItems>(groups);
  std::shared_ptr<shops::testing::FakeTradeEvents> trade = std::make_shared<shops::testing::FakeTradeEvents>();
  std::shared_ptr<core::di::Container> container = std::make_shared<core::di::Container>();
  std::shared_ptr<RecordingRewardPopup> popup = std::make_shared<RecordingRewardPopup>();
  std::shared_ptr<ui::testing::RecordingAllertHelper> alerts = std::make_shared<ui::testing::RecordingAllertHelper>();
  std::shared_ptr<DailyQuestModel> model = std::make_shared<DailyQuestModel>();
  int changes = 0;
};

}  // namespace progress::testing
