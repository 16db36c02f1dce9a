// One frame of the open unlock window on a waiting unlock (the per-frame refresh: the seconds till the end,
// the bar, the time-left and skip-price labels) with the pending check of both models, beside the reward
// popup filling its list of six entries, on the same interface in the same run. Both windows come from the
// packaged templates, sprites, catalogue, groups, design data and texts.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/definitions/definition_asset.h"
#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/localization/localization.h"
#include "app/models/currency_model.h"
#include "app/scene_components.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/cache_link_sync.h"
#include "app/scenes/prefabs_provider.h"
#include "app/time/runtime_timer.h"
#include "bench/bench_inventory.h"
#include "bench/packaged_world.h"
#include "bench/side_by_side.h"
#include "core/di/scene_object_builder.h"
#include "core/ordered_map.h"
#include "domain/attic/clothes_db.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/attic/i_clothes_switcher_model.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/ui/rect_transform.h"
#include "engine/video_player.h"
#include "engine/world.h"
#include "progress/location_upgrades_model.h"
#include "progress/messages_model.h"
#include "progress/quests_model.h"
#include "progress/reward/reward_mediator.h"
#include "progress/unlock_quests_mediator.h"
#include "progress/unlocks_model.h"
#include "progress/windows/unlock_mediator.h"
#include "tests/app/fake_save_controller.h"
#include "tests/app/time/time_fixture.h"
#include "tests/ui/fake_hud_mediator.h"
#include "tests/ui/recording_gui_root.h"
#include "ui/alerts/allert_helper.h"
#include "ui/back_key/exit_button.h"
#include "ui/scene_components.h"
#include "world/interactive_objects_db.h"
#include "world/video_camera.h"

namespace {

// Step length in seconds, used for the settling frame of the set-up as well as for the timed ones.
constexpr float kFrame = 1.f / 30.f;
// 1 % of this machine's frame budget: 33.3 ms scaled by 1/20, then 1 %.
constexpr double kWindowFrameTargetMs = 33.3 / 20.0 * 0.01;

// The unlock window open on the park gate half-way through its wait, the fountain's upgrade waiting too, and
// the reward popup built hidden. Log lines are counted, not kept.
struct OpenUnlockWindow : bench::PackagedWorld {
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  // Time moves only when the bench advances this clock, so how much of the wait has passed does
  // not depend on how fast the machine runs.
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));
  std::shared_ptr<app::CollectableGroupsDB> groups =
      app::DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB");
  // Built from groups, which therefore has to be declared above it: members are initialised in
  // declaration order.
  std::shared_ptr<bench::BenchInventory> inventory = std::make_shared<bench::BenchInventory>(groups);
  std::shared_ptr<ui::testing::RecordingGuiRoot> gui = std::make_shared<ui::testing::RecordingGuiRoot>();
  std::shared_ptr<progress::UnlocksModel> unlocks;
  std::shared_ptr<progress::LocationUpgradesModel> upgrades;
  std::shared_ptr<progress::UnlockMediator> window;
  std::shared_ptr<progress::RewardMediator> reward;
  // This pointer and the next are borrowed from objects registered in the container and are passed
  // to the reward list on each fill.
  app::ItemDB* itemDb = nullptr;
  app::AtlasHolder* atlases = nullptr;
  // Six entries the catalogue shows with a name and a picture.
  core::OrderedMap<std::string, std::int32_t> sixRewards{{"Soft", 50},       {"Hard", 5},         {"IncreaseInventory", 8},
                                                         {"Camera0Soft", 1}, {"Tool0Soft", 1},    {"bonus_gems", 2}};

  // Works in a fixed order: component types and scene nodes, then the registrations, then the
  // resolved models and windows, and last the game state that puts the unlock into its wait.
  // Showing the window comes after all of it.
  OpenUnlockWindow() {
    app::RegisterSceneComponents();
    ui::RegisterSceneComponents();
    engine::World& world = engine.GetWorld();
    // The node names are part of the lookup: the scene-object registrations below use paths such
    // as Singletones/PrefabsProvider, so a renamed node needs its path changed too.
    engine::Node* singletons = world.CreateNode("Singletones");
    auto* provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->UnlockAreaWindow = app::NodeCacheLink("Prefabs/UI/UnlockAreaWindow");
    provider->Reward = app::NodeCacheLink("Prefabs/UI/Reward");
    world.CreateNode("ExitButton", singletons)->AddComponent<ui::ExitButton>();
    engine::Node* videoNode = world.CreateNode("Video Camera");
    // Made by hand rather than by type, so that its player reference is already set when the
    // component is attached to the node.
    auto camera = std::make_shared<world::VideoCamera>();
    camera->_mediaPlayer = engine::Ref<engine::VideoPlayer>::FromThis(videoNode->AddComponent<engine::VideoPlayer>());
    videoNode->AddComponent(camera);

    auto& c = container;
    // An aliasing pointer with an empty owner: it refers to the container without owning it, so
    // the container neither keeps itself alive nor gets deleted through its own registration.
    c.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    c.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    c.RegisterSceneObject<ui::ExitButton>("Singletones/ExitButton");
    c.RegisterSceneObject<world::VideoCamera>("Video Camera");
    // The save, the clock, the inventory, the GUI root and the HUD are registered under their
    // interfaces, so whatever resolves those receives the bench's own objects.
    c.RegisterInstance<app::ISaveController>(save);
    c.RegisterInstance<app::ICurrentTimeProvider>(clock);
    c.RegisterInstance<app::IPlayerItemsModel>(inventory);
    c.RegisterInstance<ui::IGuiRoot>(gui);
    c.RegisterInstance<ui::IHudMediator>(std::make_shared<ui::testing::FakeHudMediator>());
    c.RegisterInstance(groups);
    c.RegisterInstance(app::DefinitionAsset::Load<app::UnlocksDB>("Definitions/UnlocksDB"));
    c.RegisterInstance(app::DefinitionAsset::Load<world::InteractiveObjectsDB>("Definitions/InteractiveObjectsDB"));
    c.RegisterInstance(app::DefinitionAsset::Load<app::ItemsDBTextLink>("Definitions/ItemsDBTextLink"));
    c.RegisterSingleton<app::ItemDB>();
    c.RegisterSingleton<app::ItemsDatabase>();
    c.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    c.RegisterSingleton<app::IRuntimeTimer, app::RuntimeTimer>();
    c.RegisterSingleton<app::CurrencyModel>();
    // Registered together with their interfaces; the set-up below resolves some of these by their
    // concrete types to reach the same models.
    c.RegisterSingletonAs<progress::QuestsModel, progress::IQuestsModel>();
    c.RegisterSingletonAs<progress::MessagesModel, progress::IMessagesModel>();
    c.RegisterSingletonAs<progress::UnlocksModel, progress::IUnlocksModel>();
    c.RegisterSingletonAs<progress::UnlockQuestsMediator, progress::IUnlockQuestsMediator>();
    c.RegisterSingletonAs<progress::LocationUpgradesModel, progress::ILocationUpgradesModel>();
    c.RegisterInstance(std::make_shared<attic::ClothesDB>());
    // This registration and the next hold null pointers, so nothing that runs in this benchmark
    // may call through them.
    c.RegisterInstance(std::shared_ptr<attic::IAtticMediator>());
    c.RegisterInstance(std::shared_ptr<attic::IClothesSwitcherModel>());
    // No alert is raised in these runs.
    c.RegisterInstance(std::shared_ptr<ui::AllertHelper>());
    c.RegisterSingleton<progress::UnlockMediator>();
    c.RegisterSingleton<progress::RewardMediator>();

    // Resolved only so that it exists; the returned pointer is not kept.
    c.Resolve<progress::UnlockQuestsMediator>();
    unlocks = c.Resolve<progress::UnlocksModel>();
    upgrades = c.Resolve<progress::LocationUpgradesModel>();
    itemDb = c.Resolve<app::ItemDB>().get();
    atlases = c.Resolve<app::AtlasHolder>().get();
    // Common parent for the views of both windows.
    engine::Node* uiRoot = engine::ui::RectTransform::CreateNode("UiRoot");
    window = c.Resolve<progress::UnlockMediator>();
    window->Initialize(uiRoot->GetTransform());
    reward = c.Resolve<progress::RewardMediator>();
    reward->Initialize(uiRoot->GetTransform());

    // Currency and items are in place before the unlock is started below.
    save->state.CurrencyState.CurrencySoft = 500;
    inventory->Inventory().Add("fam_lampwick_1", 2);
    inventory->Inventory().Add("plant_cobblebloom_1", 3);
    unlocks->StartUnlock(app::UnlockID::UL_City_ParkGate);
    // Only the fountain's record is changed. Without such a record the loop does nothing, and
    // Ready does not check for it.
    for (const auto& record : save->state.LocationUpgrades)
      if (record->ID == progress::LocationUpgradeID::UP_City_SquareFontain) {
        record->LocationUpgradeState = progress::LocationUpgradeState::InProgress;
        // Counted from the clock before it is advanced, so after the 15 minutes below the upgrade
        // still has 1 h 45 min to go and stays pending.
        record->CompleteDateTime = clock->CurrentTimeUtc().AddHours(2);
      }
    // 15 * 60 * 1000 = 900,000 ms, or 15 minutes. It has to follow StartUnlock, otherwise the time
    // would pass before the wait begins and the bar would stand at its start.
    clock->AdvanceMilliseconds(15 * 60 * 1000);
    // Show takes no argument, so the id of the unlock is handed to the GUI root beforehand.
    gui->IntTemp(static_cast<int>(core::ToInt(app::UnlockID::UL_City_ParkGate)));
    window->Show();
    // One frame runs here so that the first frame after opening is not among the timed ones.
    engine.Step(kFrame);
  }
  // The destructor body runs before the members and the base are destroyed, so the link cache is
  // emptied while the engine still exists.
  ~OpenUnlockWindow() { app::CacheLinkSync::ClearCache(); }

  // True only if both views were built and the unlock is still waiting. The null checks come
  // first, so it can be called after a set-up that produced no view.
  bool Ready() const {
    const progress::UnlockMainView* view = window ? window->GetView() : nullptr;
    return view && view->IsProgressing() && reward && reward->View();
  }
};

// Checks the set-up, times the window's frame and the list fill side by side, then checks that the
// unlock was still waiting at the end. The counters set the log lines of the set-up apart from
// those of the run.
void BM_UnlockWindowFrameBesideRewardList(benchmark::State& state) {
  OpenUnlockWindow ui;
  if (!ui.Ready()) {
    state.SkipWithError("the unlock window is not open on a waiting unlock, or the popup was not built");
    return;
  }
  // Taken after the set-up, so that the difference at the end covers the run alone.
  const std::int64_t complaintsBefore = ui.complaints;
  progress::UnlockMainView& view = *ui.window->GetView();
  bench::SideBySide(
      state,
      [&ui, &view] {
        // Moves the clock by 1 ms although the engine steps by about 33 ms. The waiting time is
        // used up slowly: the 15 minutes left would last 900,000 calls, so a long run still
        // measures a waiting unlock.
        ui.clock->AdvanceMilliseconds(1);
        ui.engine.Step(kFrame);
        // Initialize is called again on both models in each frame; this is the pending check that
        // counts towards the frame's cost.
        ui.unlocks->Initialize();
        ui.upgrades->Initialize();
        return view._progressBar->GetValue();
      },
      [&ui] {
        // Fills the same popup with the same six entries each time, so a call after the first also
        // covers whatever replacing the previous entries costs.
        ui.reward->View()->InitRewardList(ui.sixRewards, ui.atlases, ui.itemDb);
        return ui.reward->View()->_rewardItems.size();
      });
  // Once the wait is over the window shows another state, and the timings would mix two kinds of
  // frame; the run is then reported as an error.
  if (!view.IsProgressing()) state.SkipWithError("the wait ended during the run");
  // 33.3 / 20 * 0.01 = 0.01665 ms, which is 16.65 in the microseconds used for the timings. It is
  // reported for comparison only; no code here fails a run that exceeds it.
  state.counters["target_ms"] = kWindowFrameTargetMs;
  state.counters["setup_log_lines"] = static_cast<double>(complaintsBefore);
  // Lines logged by either of the two measured bodies count here, divided by the iterations; the
  // casts keep fractions, so 1 line in 4 iterations gives 0.25.
  state.counters["log_lines_per_frame"] =
      static_cast<double>(ui.complaints - complaintsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UnlockWindowFrameBesideRewardList)->Unit(benchmark::kMicrosecond);

}  // namespace
