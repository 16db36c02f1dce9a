// What one inventory change costs the closed phone, which follows the inventory whether shown or not: its
// hidden tabs only note that they are stale. Then what that change costs when the phone is next opened on
// each tab: the daily tab refilled (5 quest rows, the chests, 7 calendar cells) and the quest log rebuilt
// (20 collect quests of 3 requirements each), rows copied from the packaged templates, and the frame that
// destroys the old rows. Beside each, on the same interface and in the same run, the inventory window's grid
// built over 200 stacks.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/definitions/daily_quest_db.h"
#include "app/definitions/definition_asset.h"
#include "app/definitions/npc_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/localization/localization.h"
#include "app/models/currency_model.h"
#include "app/models/player_model.h"
#include "app/scene_components.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "app/time/runtime_timer.h"
#include "bench/bench_inventory.h"
#include "bench/grown_catalogue.h"
#include "bench/inventory_window.h"
#include "bench/packaged_world.h"
#include "bench/side_by_side.h"
#include "collecting/scene_components.h"
#include "core/di/scene_object_builder.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/shops/i_trade_model.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "online/purchases/in_app_purchases.h"
#include "progress/daily_quest_model.h"
#include "progress/quests_model.h"
#include "ui/back_key/exit_button.h"
#include "tests/app/fake_save_controller.h"
#include "tests/app/time/time_fixture.h"
#include "tests/progress/collect_targets.h"
#include "ui/phone/daily/daily_quest_list_view.h"
#include "ui/phone/quests/quest_list_view.h"
#include "ui/scene_components.h"
#include "world/interactive_objects_db.h"

namespace {

// The trade events the daily model listens to; nothing is bought in these runs.
struct QuietTrade final : shops::ITradeModel {
  TradeEvent bought, sold;
  TradeEvent& ItemBought() override { return bought; }
  TradeEvent& ItemSold() override { return sold; }
};

constexpr float kFrame = 1.f / 30.f;
// A tenth of this machine's frame budget: 33.3 ms scaled by 1/20, then 10 %.
constexpr double kPhoneChangeTargetMs = 33.3 / 20.0 * 0.10;
constexpr int kInventoryStacks = 200;
constexpr int kLogQuests = 20;

const std::filesystem::path kAssets = std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets";

// The phone's "DailyQuests" and "Quests" nodes as the packaged phone template has them (hidden), under a bare
// root of the phone's name so the template's paths hold.
std::shared_ptr<engine::Template> PhoneTabsTemplate() {
  std::ifstream file(kAssets / "Prefabs/UI/Mobile.template");
  const nlohmann::json phone = nlohmann::json::parse(file, nullptr, false);
  nlohmann::json root = {{"name", "Mobile"}, {"components", {{{"type", "RectTransform"}}}}};
  if (phone.is_object() && phone.contains("root"))
    for (const auto& child : phone["root"]["children"])
      if (child["name"] == "DailyQuests" || child["name"] == "Quests") root["children"].push_back(child);
  return engine::Template::FromJson({{"root", root}}, "Mobile");
}

std::shared_ptr<progress::CollectibleParamForDailyQuests> DailyEntry(const std::string& name, std::int32_t quantity) {
  return std::make_shared<progress::CollectibleParamForDailyQuests>(
      app::InventoryId{app::InventoryType::Item, name, 0}, quantity);
}

// The interface over the packaged templates, texts, catalogue, groups, sprites and NPCs: the phone's daily and
// quest tabs opened once and the phone closed again, and the inventory window open on its familiars over 200
// stacks. Log lines are counted, not kept.
struct PhoneAndInventory : bench::PackagedWorld {
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));
  std::shared_ptr<app::CollectableGroupsDB> groups =
      app::DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB");
  std::shared_ptr<app::ItemDB> itemDb = std::make_shared<app::ItemDB>();
  std::shared_ptr<app::AtlasHolder> atlases = engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder");
  std::shared_ptr<bench::BenchInventory> inventory = std::make_shared<bench::BenchInventory>(groups);
  std::optional<bench::InventoryWindow> inventoryWindow;

  app::PrefabsProvider* provider = nullptr;
  engine::Node* phone = nullptr;
  ui::DailyQuestListView* dailyTab = nullptr;
  ui::QuestListView* questTab = nullptr;

  PhoneAndInventory() {
    app::RegisterSceneComponents();
    ui::RegisterSceneComponents();
    collecting::RegisterSceneComponents();
    engine::World& world = engine.GetWorld();
    engine::Node* singletons = world.CreateNode("Singletones");
    provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->QuestItem = app::NodeCacheLink("Prefabs/UI/QuestItem");
    world.CreateNode("ExitButton", singletons)->AddComponent<ui::ExitButton>();

    const std::vector<std::string> held = bench::GrowCatalogue(*itemDb, *groups, kInventoryStacks);
    inventory->Inventory().Capacity(kInventoryStacks + 50);
    for (std::size_t i = 0; i < held.size(); ++i) inventory->Inventory().Add(held[i], 1 + static_cast<int>(i % 4));

    auto purchases = std::make_shared<online::InAppPurchases>();
    purchases->InAppSettings = app::DefinitionAsset::Load<online::InAppSettings>(online::InAppSettings::kAsset);
    auto& c = container;
    c.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    c.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    c.RegisterSceneObject<ui::ExitButton>("Singletones/ExitButton");
    // The game state, its clock and the inventory behind the wallet and both quest models.
    c.RegisterInstance<app::ISaveController>(save);
    c.RegisterInstance<app::ICurrentTimeProvider>(clock);
    c.RegisterInstance<app::IPlayerItemsModel>(inventory);
    c.RegisterSingleton<app::CurrencyModel>();
    c.RegisterSingletonAs<progress::QuestsModel, progress::IQuestsModel>();
    c.RegisterSingleton<progress::DailyQuestModel>();
    // The daily quests read where the heroine was last.
    auto player = std::make_shared<app::PlayerModel>();
    player->SaveController = save;
    player->OnInjected();
    c.RegisterInstance(player);
    // The daily model's timers and trade events; nothing is bought here.
    c.RegisterSingleton<app::IRuntimeTimer, app::RuntimeTimer>();
    c.RegisterInstance<shops::ITradeModel>(std::make_shared<QuietTrade>());
    // What the rows show: catalogue, groups, sprites, portraits.
    c.RegisterInstance(itemDb);
    c.RegisterInstance(groups);
    c.RegisterInstance(atlases);
    c.RegisterSingleton<app::ItemsDatabase>();
    c.RegisterInstance(app::DefinitionAsset::Load<app::NpcDB>("Definitions/NpcDB"));
    c.RegisterInstance(app::DefinitionAsset::Load<world::InteractiveObjectsDB>("Definitions/InteractiveObjectsDB"));
    c.RegisterInstance(app::DefinitionAsset::Load<app::DailyQuestDB>("Definitions/DailyQuestDB"));
    c.RegisterInstance<online::IInAppPurchases>(purchases);
    // The attic raises no change here.
    c.RegisterInstance(std::shared_ptr<attic::IAtticMediator>());

    BuildPhoneTabs();
    inventoryWindow.emplace(*provider, atlases, itemDb, groups, inventory);
    engine.Step(kFrame);
  }

  ~PhoneAndInventory() {
    // The tabs and the window let go of the services while those live.
    if (phone) engine::DestroyImmediate(phone);
    inventoryWindow.reset();
    app::CacheLinkSync::ClearCache();
  }

  bool Ready() const {
    return dailyTab && questTab && dailyTab->Items().size() == 5 && QuestRows() == kLogQuests &&
           InventoryCards() == kInventoryStacks;
  }
  int QuestRows() const {
    const engine::Transform* content = questTab ? questTab->_content.Get() : nullptr;
    return content ? content->GetChildCount() : 0;
  }
  int InventoryCards() const { return inventoryWindow ? inventoryWindow->Cards() : 0; }

  // The phone opened on each tab in turn and closed again, as the player looks at both.
  void OpenEachTab() {
    phone->SetActive(true);
    dailyTab->Show();
    dailyTab->Hide();
    questTab->Show();
    questTab->Hide();
    phone->SetActive(false);
  }

  // One card in, or out again when it went in last time: each is one change of the inventory.
  void ChangeInventory() {
    if (added_)
      inventory->Inventory().Remove("fam_snowlark_2", 1);
    else
      inventory->Inventory().Add("fam_snowlark_2", 1);
    added_ = !added_;
  }

 private:
  void BuildPhoneTabs() {
    auto tabs = PhoneTabsTemplate();
    phone = tabs ? engine::Instantiate(*tabs) : nullptr;
    if (!phone) return;
    engine::Node* dailyNode = phone->Find("DailyQuests");
    engine::Node* questNode = phone->Find("Quests");
    dailyTab = dailyNode ? dailyNode->GetComponent<ui::DailyQuestListView>() : nullptr;
    questTab = questNode ? questNode->GetComponent<ui::QuestListView>() : nullptr;
    if (!dailyTab || !questTab) return;

    // The day: two of five quests ready to claim, none claimed yet, the hard chest still closed.
    app::DailyQuestRewardBox& box = save->state.RewardBox;
    box.NeedCompletedQuestsToOpen = 5;
    box.CompletedHistory = {true, false, true, true, false, false, false};
    auto daily = container.Resolve<progress::DailyQuestModel>();
    const char* names[] = {"SCRIPTABLE_TEXTDB_TEXT_DAILY_PHOTO", "SCRIPTABLE_TEXTDB_TEXT_DAILY_CUT",
                           "SCRIPTABLE_TEXTDB_TEXT_DAILY_BUY"};
    for (int i = 0; i < 5; ++i) {
      auto quest = std::make_shared<progress::DailyQuest>();
      quest->Name = names[i % 3];
      quest->Targets = {DailyEntry("fam_puddlejump_1", 3)};
      quest->AddedItemsPool = {DailyEntry("fam_puddlejump_1", i < 2 ? 3 : i - 2)};
      quest->Soft = 10 * (i + 1);
      daily->AddDailyQuest(std::move(quest));
    }

    const char* familiarGroups[] = {"lampwick", "puddlejump", "kitewhisk", "mossbeard", "snowlark"};
    const char* plants[] = {"plant_cobblebloom_1", "plant_dewclover_1", "plant_glowcap_1", "plant_frostmint_1"};
    auto quests = container.Resolve<progress::QuestsModel>();
    for (int i = 0; i < kLogQuests; ++i)
      quests->AddNewCollectibleQuest(
          "quest_" + std::to_string(i), "SCRIPTABLE_TEXTDB_TEXT_UNLOCK_PARKGATE",
          "SCRIPTABLE_TEXTDB_TEXT_UNLOCK_PARKGATE_DONE", world::InteractiveObjectID::NPC_City_Guide,
          progress::testing::CollectTargets(
              {{familiarGroups[i % 5], 3}, {plants[i % 4], 1}, {"fam_snowlark_" + std::to_string(1 + i % 4), 2}}),
          i == 0);

    // The first opening of each tab, as the phone shows one, then the phone closed.
    OpenEachTab();
  }

  bool added_ = false;
};

// One inventory change and its frame, with the phone first opened on each tab when `openEachTab`, beside the
// inventory window's grid of 200 stacks and its frame; the target is reported with them.
void MeasureOneInventoryChange(benchmark::State& state, bool openEachTab) {
  PhoneAndInventory ui;
  if (!ui.Ready()) {
    state.SkipWithError("the phone's tabs or the inventory window were not built");
    return;
  }
  const std::int64_t complaintsBefore = ui.complaints;
  bench::SideBySide(
      state,
      [&ui, openEachTab] {
        ui.ChangeInventory();
        if (openEachTab) ui.OpenEachTab();
        ui.engine.Step(kFrame);
        return ui.QuestRows();
      },
      [&ui] {
        ui.inventoryWindow->Build();
        ui.engine.Step(kFrame);
        return ui.InventoryCards();
      });
  // Stale tabs catch up on the next opening.
  ui.OpenEachTab();
  if (!ui.Ready()) state.SkipWithError("a change left the tabs or the grid incomplete");
  state.counters["target_ms"] = kPhoneChangeTargetMs;
  state.counters["setup_log_lines"] = static_cast<double>(complaintsBefore);
  state.counters["log_lines_per_change"] =
      static_cast<double>(ui.complaints - complaintsBefore) / static_cast<double>(state.iterations());
}

// The closed phone: its hidden tabs only note the change.
void BM_PhoneClosedFollowsOneInventoryChange(benchmark::State& state) { MeasureOneInventoryChange(state, false); }
BENCHMARK(BM_PhoneClosedFollowsOneInventoryChange)->Unit(benchmark::kMicrosecond);

// The phone opened on each tab after the change (each rebuilds once): paid once per opening, however many
// changes came before it.
void BM_PhoneOpenedAfterOneInventoryChange(benchmark::State& state) { MeasureOneInventoryChange(state, true); }
BENCHMARK(BM_PhoneOpenedAfterOneInventoryChange)->Unit(benchmark::kMicrosecond);

}  // namespace
