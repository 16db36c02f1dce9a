// The HUD's reaction to one inventory change in a built HUD: the quest log's count over 20 collect quests of
// 3 targets, the marked quest's three rows with their icon look-ups, the arrow rule and the inventory label;
// and the per-frame cost of a running waiting-quest countdown beside the same frame without it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "app/scene_components.h"
#include "bench/bench_inventory.h"
#include "collecting/scene_components.h"
#include "core/di/container.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "online/scene_components.h"
#include "progress/quests_model.h"
#include "scenarios/i_help_arrow_controller.h"
#include "tests/app/fake_save_controller.h"
#include "tests/app/time/time_fixture.h"
#include "ui/hud/hud_mediator.h"
#include "ui/scene_components.h"

namespace {

using world::InteractiveObjectID;

// Enabling and disabling add to the same count, and IsArrowEnabled stays false even after
// EnableArrow, so whoever asks sees a disabled arrow on every change.
class CountingArrow final : public scenarios::IHelpArrowController {
 public:
  int calls = 0;
  engine::Event<> changed;
  engine::Event<>& OnEnableChanged() override { return changed; }
  bool IsArrowEnabled() const override { return false; }
  glm::vec3 ArrowTarget() const override { return {}; }
  void EnableArrow(InteractiveObjectID) override { ++calls; }
  void DisableArrow() override { ++calls; }
};

app::CollectibleGroup Group(std::string name, app::CollectibleGroupType type, std::vector<std::string> items) {
  app::CollectibleGroup group;
  group.Name = std::move(name);
  group.GroupType = type;
  group.ItemsId = std::move(items);
  return group;
}

// The name may be a whole group ("snowlark") or a single item id ("plant_frostmint_1"); the quests
// of the fixture use both.
std::shared_ptr<progress::CollectibleParam> Target(std::string name, int need) {
  auto target = std::make_shared<progress::CollectibleParam>();
  target->CollectItemName = std::move(name);
  target->NeedToCollect = need;
  return target;
}

// A built HUD over the packaged template, catalogue and atlases, with 20 collect quests in the log.
struct Hud {
  Hud() {
    app::RegisterSceneComponents();
    ui::RegisterSceneComponents();
    collecting::RegisterSceneComponents();
    online::RegisterSceneComponents();
    // The inventory's initializer was already given this groups object, so its contents are filled
    // in place; a new object assigned here would not be the one the inventory received.
    groups->CollectibleGroups = {
        Group("snowlark", app::CollectibleGroupType::Familiars,
              {"fam_snowlark_1", "fam_snowlark_2", "fam_snowlark_3", "fam_snowlark_4"}),
        Group("lampwick", app::CollectibleGroupType::Familiars,
              {"fam_lampwick_1", "fam_lampwick_2", "fam_lampwick_3", "fam_lampwick_4"}),
        Group("frostmint", app::CollectibleGroupType::Plants, {"plant_frostmint_1", "plant_frostmint_4"}),
    };
    // If the text can't be loaded, the catalogue is read from an empty array instead.
    itemDb->LoadFromText(engine::Resources::LoadText("Definitions/Items").value_or("[]"));
    itemsDatabase->ItemDB = itemDb;
    itemsDatabase->CollectableGroupsDB = groups;
    engine::Node* singletons = engine.GetWorld().CreateNode("Singletones");
    provider = singletons->AddComponent<app::PrefabsProvider>();
    provider->HUD = app::NodeCacheLink("Prefabs/UI/HUD");
    root = engine::ui::RectTransform::CreateNode("UiRoot");

    // The model's dependencies are set by hand, so OnInjected has to be called by hand too: after
    // the fields are filled and before the first quest is added.
    quests->SaveController = save;
    quests->PlayerItemsModel = inventory;
    quests->CurrentTimeProvider = clock;
    quests->CollectableGroupsDB = groups;
    quests->OnInjected();
    // Twenty quests of three targets give 60 targets to count over, and the last argument is true
    // for quest_0 alone, which makes it the marked quest.
    for (int i = 0; i < 20; ++i)
      quests->AddNewCollectibleQuest("quest_" + std::to_string(i), "t", "d", InteractiveObjectID::NPC_City_Guide,
                                     {Target("snowlark", 5), Target("plant_frostmint_1", 1), Target("lampwick", 2)},
                                     i == 0);

    // The arrow is handed over through the container, the other collaborators through plain
    // fields; all of them are in place before Initialize.
    container->RegisterInstance<scenarios::IHelpArrowController>(arrow);
    hud->Container = container;
    hud->PrefabsProvider = engine::Ref<app::PrefabsProvider>::FromThis(provider);
    hud->QuestsModel = quests;
    hud->AtlasList = atlases;
    hud->ItemsDatabase = itemsDatabase;
    hud->ItemDB = itemDb;
    hud->CollectableGroupsDB = groups;
    hud->PlayerItemsModel = inventory;
    hud->CurrentTimeProvider = clock;
    hud->Initialize(root->GetTransform());
    hud->Show();
    // One frame runs before any timing, so that the first frame after Show stays out of the
    // measured loops.
    engine.Step(1.f / 30.f);
  }
  // This body runs before any member is destroyed, so the quests are disposed of while the save,
  // clock and inventory they were given still exist, and the cache is cleared while the engine is
  // still there.
  ~Hud() {
    quests->OnDispose();
    app::CacheLinkSync::ClearCache();
  }

  // The order of these members matters, because they are initialized from top to bottom before the
  // constructor's body. The log capture comes first to cover what follows, the resource root
  // precedes the atlases loaded by an initializer, and groups precedes the inventory built from
  // it. Destruction runs in reverse, so the HUD and the models go before the engine.
  engine::LogCapture quiet;
  // Two steps up from bench/hud_bench.cpp is the directory that holds assets, so the packaged
  // files are found from the source path and not from the working directory.
  engine::ScopedResourceRoot resources{std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  app::PrefabsProvider* provider = nullptr;
  engine::Node* root = nullptr;
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<app::ItemDB> itemDb = std::make_shared<app::ItemDB>();
  std::shared_ptr<app::ItemsDatabase> itemsDatabase = std::make_shared<app::ItemsDatabase>();
  std::shared_ptr<app::AtlasHolder> atlases = engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder");
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(core::DateTime(2026, 5, 1, 10, 0, 0, core::DateTimeKind::Utc));
  std::shared_ptr<bench::BenchInventory> inventory = std::make_shared<bench::BenchInventory>(groups);
  std::shared_ptr<progress::QuestsModel> quests = std::make_shared<progress::QuestsModel>();
  std::shared_ptr<CountingArrow> arrow = std::make_shared<CountingArrow>();
  std::shared_ptr<core::di::Container> container = std::make_shared<core::di::Container>();
  std::shared_ptr<ui::HUDMediator> hud = std::make_shared<ui::HUDMediator>();
};

// Only the work done inside the change itself is timed, as no frame is stepped in the loop. The
// card belongs to the snowlark group, which is a target of all 20 quests, so each change concerns
// every quest in the log.
void BM_HudReactsToOneInventoryChange(benchmark::State& state) {
  Hud hud;
  bool add = true;
  for (auto _ : state) {
    // One card in, the next round out again: each is one change of the inventory.
    if (add)
      hud.inventory->Inventory().Add("fam_snowlark_2", 1);
    else
      hud.inventory->Inventory().Remove("fam_snowlark_2", 1);
    // Alternating keeps the stock within one card of its start however many rounds run; adding
    // alone would pile up cards and pass the 5 that the snowlark targets need. The reported time
    // is thus a mean of adds and removes.
    add = !add;
  }
  benchmark::DoNotOptimize(hud.arrow->calls);
}
BENCHMARK(BM_HudReactsToOneInventoryChange)->Unit(benchmark::kMicrosecond);

// The baseline for the countdown below: the same fixture and the same step, with no inventory
// change and no waiting quest.
void BM_FrameWithTheHudIdle(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) hud.engine.Step(1.f / 30.f);
}
BENCHMARK(BM_FrameWithTheHudIdle)->Unit(benchmark::kMicrosecond);

void BM_FrameWithARunningCountdown(benchmark::State& state) {
  Hud hud;
  auto wait = std::make_shared<progress::CooldownParam>();
  // About 11.6 days. Even if each step counted as 1/30 s, the wait would last 30 million frames,
  // so it doesn't run out during the measurement.
  wait->SecondsToUnlock = 1000000;
  hud.quests->AddNewCooldownQuest("wait", "t", "d", InteractiveObjectID::NPC_City_Board, wait, true);
  // The quest is added before the loop, so its creation isn't timed; the excess over the idle
  // frame is what the countdown costs per frame.
  for (auto _ : state) hud.engine.Step(1.f / 30.f);
}
BENCHMARK(BM_FrameWithARunningCountdown)->Unit(benchmark::kMicrosecond);

}  // namespace
