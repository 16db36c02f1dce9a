// What a deed costs the achievements: 10,000 deeds through the gate, alternating spent soft currency and
// collected familiar cards, with the 24 packaged chains live on their rows (stages too large to complete, so
// every deed moves a row's bar and text) and 10 daily quests listening to the same inventory changes. Beside
// it, in the same run, one daily refresh with all four generators on. The target per deed is 1 % of this
// machine's frame budget (33.3 ms / 20 x 0.01, about 17 us); allocations per spent-currency deed are counted
// too, since that deed passes only the gate and the chain.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "app/definitions/daily_quest_db.h"
#include "app/definitions/definition_asset.h"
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
#include "bench/packaged_world.h"
#include "bench/side_by_side.h"
#include "core/di/scene_object_builder.h"
#include "domain/shops/i_trade_model.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "online/purchases/in_app_purchases.h"
#include "progress/achievements/achievement_mediator.h"
#include "progress/daily_quest_model.h"
#include "tests/app/fake_save_controller.h"
#include "tests/app/time/time_fixture.h"
#include "tests/shops/fake_trade_events.h"
#include "ui/gui_controls_manager.h"
#include "ui/scene_components.h"

namespace {

std::atomic<std::int64_t> gDeedsBenchAllocations{0};

}  // namespace

// Counts every allocation of the program; only the deeds benchmark reads the count. The replacement pair is
// malloc and free underneath, which GCC takes for a mismatch once it inlines them into their callers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  gDeedsBenchAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

constexpr int kDeeds = 10'000;
constexpr int kDailyQuests = 10;
constexpr double kDeedTargetUs = 33.3 / 20.0 * 0.01 * 1000.0;

// The achievements built over the packaged chains and templates, every other deed source absent, and the daily
// model over the packaged design with its quests. Log lines are counted, not kept.
struct DeedsWorld : bench::PackagedWorld {
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));
  std::shared_ptr<app::CollectableGroupsDB> groups =
      app::DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB");
  std::shared_ptr<bench::BenchInventory> inventory = std::make_shared<bench::BenchInventory>(groups);
  std::shared_ptr<world::CharacterControl> character = std::make_shared<world::CharacterControl>();
  std::shared_ptr<progress::AchievementMediator> achievements;
  std::shared_ptr<progress::DailyQuestModel> daily;
  engine::Node* uiRoot = nullptr;

  DeedsWorld() {
    app::RegisterSceneComponents();
    ui::RegisterSceneComponents();
    engine::World& world = engine.GetWorld();
    engine::Node* singletons = world.CreateNode("Singletones");
    auto* provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->Achievement = app::NodeCacheLink("Prefabs/UI/Achievement");
    provider->AchievementHolder = app::NodeCacheLink("Prefabs/UI/AchievementHolder");
    uiRoot = world.CreateNode("UI Root");
    inventory->Inventory().Capacity(500);

    auto itemDb = std::make_shared<app::ItemDB>();
    itemDb->ItemsDBTextLink = app::DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink");
    itemDb->OnInjected();
    auto definitions = app::DefinitionAsset::Load<progress::AchievementsDB>("Definitions/AchievementsDB");
    // Stages no run completes: every deed then refreshes its row.
    if (definitions)
      for (auto& info : definitions->Achievements) info.stages = {{std::numeric_limits<std::int32_t>::max(), 1}};
    auto purchases = std::make_shared<online::InAppPurchases>();
    purchases->InAppSettings = app::DefinitionAsset::Load<online::InAppSettings>(online::InAppSettings::kAsset);
    auto player = std::make_shared<app::PlayerModel>();
    player->SaveController = save;
    player->OnInjected();

    auto& c = container;
    c.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    c.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    c.RegisterInstance<app::ISaveController>(save);
    c.RegisterInstance<app::ICurrentTimeProvider>(clock);
    c.RegisterInstance<app::IPlayerItemsModel>(inventory);
    c.RegisterSingleton<app::CurrencyModel>();
    c.RegisterSingleton<ui::GuiControlsManager>();
    c.RegisterInstance(player);
    c.RegisterInstance(itemDb);
    c.RegisterInstance(groups);
    c.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    c.RegisterSingleton<app::ItemsDatabase>();
    c.RegisterInstance(character);
    c.RegisterInstance(definitions);
    c.RegisterInstance(app::DefinitionAsset::Load<app::DailyQuestDB>("Definitions/DailyQuestDB"));
    c.RegisterInstance<online::IInAppPurchases>(purchases);
    c.RegisterSingleton<app::IRuntimeTimer, app::RuntimeTimer>();
    c.RegisterInstance<shops::ITradeModel>(std::make_shared<shops::testing::FakeTradeEvents>());
    // The deed sources of this run are the wallet and the collecting road; the rest is absent.
    c.RegisterInstance(std::shared_ptr<progress::IRewardPopup>());
    c.RegisterInstance(std::shared_ptr<progress::ILocationUpgradesModel>());
    c.RegisterInstance(std::shared_ptr<progress::IUnlocksModel>());
    c.RegisterInstance(std::shared_ptr<scenarios::SeasonQuestsManager>());
    c.RegisterInstance(std::shared_ptr<attic::IClothesSwitcherModel>());
    c.RegisterInstance(std::shared_ptr<attic::IAtticMediator>());
    c.RegisterInstance(std::shared_ptr<collecting::ChargeToolsModel>());
    c.RegisterInstance(std::shared_ptr<collecting::ChargeToolsDb>());
    c.RegisterInstance(std::shared_ptr<progress::ISeasonsManager>());
    c.RegisterSingleton<progress::AchievementMediator>();
    c.RegisterSingleton<progress::DailyQuestModel>();

    achievements = c.Resolve<progress::AchievementMediator>();
    achievements->Initialize(uiRoot->GetTransform());
    c.Resolve<ui::GuiControlsManager>()->SetGuiControlState(ui::GuiControlID::AchievementsMobileButton, true);
    daily = c.Resolve<progress::DailyQuestModel>();
    for (int i = 0; i < kDailyQuests; ++i) {
      auto quest = std::make_shared<progress::DailyQuest>();
      quest->Name = "SCRIPTABLE_TEXTDB_TEXT_DAILY_PHOTO_SPOTSCRIPTABLE_TEXTDB_TEXT_NEARTREES";
      quest->ActivityType = progress::DailyActivity::PhotoFamiliar;
      quest->Targets.push_back(std::make_shared<progress::CollectibleParamForDailyQuests>(
          app::InventoryId{app::InventoryType::Familiar, "Any", 1}, 1'000'000, app::Location::Tree));
      daily->AddDailyQuest(quest);
    }
    engine.Step(1.f / 30.f);
  }

  ~DeedsWorld() {
    engine::DestroyImmediate(uiRoot);
    app::CacheLinkSync::ClearCache();
  }

  bool Ready() const { return achievements->Chains().size() == 24 && daily->GetDailyQuests().size() == kDailyQuests; }

  void SpendGold() { container.Resolve<app::CurrencyModel>()->OnSpendCurrency.Raise(app::CurrencyType::Soft, 1); }
  // The road's order: the card into the inventory, then the collected-card notice.
  void FamiliarCard() {
    inventory->Inventory().Add("fam_lampwick_1", 1);
    character->CollectedCardSucccess.Raise(collecting::CollectableType::Familiar, "fam_lampwick", 2);
  }
  void ResetCounters() { save->state.AchievementTotalCollected.clear(); }
};

void BM_DeedsBesideADailyRefresh(benchmark::State& state) {
  DeedsWorld world;
  if (!world.Ready()) {
    state.SkipWithError("the achievements or the daily quests were not built");
    return;
  }
  world.daily->GeneratorIsActive(std::array<bool, 4>{true, true, true, true});
  bench::SideBySide(
      state,
      [&world] {
        world.ResetCounters();
        for (int i = 0; i < kDeeds; ++i) {
          if (i % 2 == 0)
            world.SpendGold();
          else
            world.FamiliarCard();
        }
        return world.save->state.AchievementTotalCollected.size();
      },
      [&world] {
        world.daily->DEBUG_UpdateDailyQuests();
        return world.daily->GetDailyQuests().size();
      });
  state.counters["us_per_deed"] = state.counters["ours_ms"] * 1000.0 / kDeeds;
  state.counters["target_us_per_deed"] = kDeedTargetUs;
  // Allocations of the spent-currency deed alone, over a warm row whose text still fits a short string.
  world.ResetCounters();
  world.SpendGold();
  const std::int64_t before = gDeedsBenchAllocations.load();
  for (int i = 0; i < 1000; ++i) world.SpendGold();
  state.counters["allocs_per_gold_deed"] = static_cast<double>(gDeedsBenchAllocations.load() - before) / 1000.0;
  state.counters["complaints"] = static_cast<double>(world.complaints);
}
BENCHMARK(BM_DeedsBesideADailyRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
