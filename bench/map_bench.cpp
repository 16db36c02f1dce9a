// One refresh of the map window over full-size design tables (80 collectable groups, 45 upgrades with their saved
// states, 40 location unlocks, the packaged 79 interactive-object records) and the packaged map template; beside
// it, one tap routed through the interactive objects' manager among 79 registered objects.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/definitions/npc_db.h"
#include "app/definitions/project_settings_db.h"
#include "app/definitions/ui_association.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "attic/default_character_change_mediator.h"
#include "core/di/scene_object_builder.h"
#include "core/enum_info.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/stand_in_components.h"
#include "engine/world.h"
#include "game/game_components.h"
#include "progress/default_location_upgrades_model.h"
#include "progress/default_unlock_quests_mediator.h"
#include "progress/default_unlocks_model.h"
#include "tests/app/fake_save_controller.h"
#include "tests/progress/fake_quests_model.h"
#include "tests/world/fake_scene_manager.h"
#include "world/interactive_objects_manager.h"
#include "world/map/map_mediator.h"

namespace {

using ID = world::InteractiveObjectID;

// A registered object that only reports its id and place.
class StandingObject final : public world::IInteractiveObject {
 public:
  StandingObject(world::InteractiveObjectID id, glm::vec3 at) : id_(id), at_(at) {}
  // Nothing in this class raises the event; it exists so that the manager has something to
  // subscribe to.
  engine::Event<world::InteractiveObjectID, glm::vec3>& Clicked() override { return clicked_; }
  world::InteractiveObjectID ID() const override { return id_; }
  glm::vec3 Position() const override { return at_; }
  // Visibility and activity changes are dropped, so a tap's cost holds no work done by the objects
  // themselves.
  void SetIsVisible(bool) override {}
  void SetIsActive(bool) override {}

 private:
  world::InteractiveObjectID id_;
  glm::vec3 at_;
  engine::Event<world::InteractiveObjectID, glm::vec3> clicked_;
};

const app::UnlockID kAreas[] = {app::UnlockID::UL_City, app::UnlockID::UL_Forest, app::UnlockID::UL_City_ParkGate};

// The fixture both benchmarks build before their timed loop. Members are destroyed in reverse
// order, so the container and the resource root outlive the engine, and the world reference must
// stay declared after the engine it comes from. The container entry and the click listener keep
// addresses inside this object, so it must stay where it was built, neither copied nor moved.
struct FullMap {
  // The path comes from a build-time macro, so the source tree's assets must still be there when
  // the benchmark runs.
  engine::ScopedResourceRoot resources{std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets"};
  core::di::SceneObjectBuilder container;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();
  engine::LogCapture quiet;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<world::MapMediator> map;
  std::shared_ptr<world::InteractiveObjectsManager> objects;
  std::vector<std::shared_ptr<StandingObject>> standing;
  int taps = 0;

  FullMap() {
    engine::RegisterStandInComponents();
    app::RegisterGameComponents(world);
    engine::Node* singletons = world.CreateNode("Singletones");
    auto* provider = world.CreateNode("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->MapView = app::NodeCacheLink("Prefabs/UI/MapView");

    // 40 location unlocks over the three areas, 45 upgrades of them, 80 groups opening at them.
    auto unlocks = std::make_shared<app::UnlocksDB>();
    const auto unlockIds = core::EnumValues<app::UnlockID>();
    for (int i = 0; i < 40; ++i) {
      app::LocationUnlockDefinition definition;
      definition.Name = "unlock_" + std::to_string(i);
      // The index wraps at the enum's size, so ids would repeat if it had fewer than 40 values.
      definition.ID = unlockIds[static_cast<std::size_t>(i) % unlockIds.size()];
      definition.LocationId = kAreas[i % 3];
      // Slots run from -1 to 5: unlock 0 gets -1, unlock 6 gets 5 and unlock 7 starts again at -1.
      definition.SlotNumber = i % 7 - 1;
      unlocks->LocationUnlocks.push_back(definition);
    }
    const auto upgradeIds = core::EnumValues<progress::LocationUpgradeID>();
    for (int i = 0; i < 45; ++i) {
      app::LocationUpgradeDefinition upgrade;
      upgrade.ID = upgradeIds[static_cast<std::size_t>(i) % upgradeIds.size()];
      upgrade.LocationSceneID = kAreas[i % 3];
      // Uses the same index rule as the unlocks above, so upgrades 0 to 39 each name the id of the
      // unlock with their number; the area follows the same i % 3 and agrees too.
      upgrade.LocationID = unlockIds[static_cast<std::size_t>(i) % unlockIds.size()];
      upgrade.UpgradeLevels.resize(3);
      unlocks->LocationUpgrades.push_back(upgrade);
    }
    auto groups = std::make_shared<app::CollectableGroupsDB>();
    for (int i = 0; i < 80; ++i) {
      app::CollectibleGroup group;
      group.Name = "group_" + std::to_string(i);
      group.GroupType = i % 2 ? app::CollectibleGroupType::Plants : app::CollectibleGroupType::Familiars;
      // Every fourth group opens at a single unlock, the others at a whole area: group 4 takes
      // unlock id 4 (wrapped at the enum's size), group 5 takes kAreas[2]. That makes 20 groups of
      // the first kind and 60 of the second.
      group.OpenLocation = i % 4 ? kAreas[i % 3] : unlockIds[static_cast<std::size_t>(i) % unlockIds.size()];
      groups->CollectibleGroups.push_back(group);
      // Groups whose number is a multiple of 3 get no entry, so 53 of the 80 are in the save and
      // 27 are missing from it.
      if (i % 3) save->state.Pedia.Add(group.Name, 1);
    }

    // The aliasing constructor with an empty owner gives a pointer that owns nothing. The
    // container is a plain member, so an owning pointer here would try to delete it.
    container.RegisterInstance(std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container));
    // The path must match the two nodes created at the top of this constructor.
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    // Registered as the same object the loop above filled, so the saved groups are visible through
    // the interface.
    container.RegisterInstance<app::ISaveController>(save);
    container.RegisterInstance<app::ISceneManager>(std::make_shared<world::testing::FakeSceneManager>());
    // The quest log with one marked quest at the city's guide.
    auto quests = std::make_shared<progress::testing::FakeQuestsModel>();
    quests->Mark(ID::NPC_City_Guide);
    container.RegisterInstance<progress::IQuestsModel>(quests);
    container.RegisterInstance(app::DefinitionAsset::Load<world::InteractiveObjectsDB>("Definitions/InteractiveObjectsDB"));
    container.RegisterInstance(app::DefinitionAsset::Load<app::UIAssociation>("Definitions/UIAssociation"));
    container.RegisterInstance(app::DefinitionAsset::Load<app::NpcDB>("Definitions/NpcDB"));
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterInstance(unlocks);
    container.RegisterInstance(groups);
    // This and the next four registrations hold null pointers: the types are known to the
    // container, but no object stands behind them, so nothing timed here may rely on one.
    container.RegisterInstance(std::shared_ptr<app::PlayerModel>());
    container.RegisterInstance(std::shared_ptr<shops::IShopsManager>());
    container.RegisterInstance(std::shared_ptr<world::ICharacterControl>());
    container.RegisterInstance(std::shared_ptr<ui::IDialogueMediator>());
    container.RegisterInstance(std::shared_ptr<ui::IGuiRoot>());
    container.RegisterInstance(app::DefinitionAsset::Load<app::ProjectSettingsDB>("Definitions/ProjectSettingsDB"));
    container.RegisterSingleton<progress::IUnlocksModel, progress::DefaultUnlocksModel>();
    container.RegisterSingleton<progress::ILocationUpgradesModel, progress::DefaultLocationUpgradesModel>();
    container.RegisterSingleton<progress::IUnlockQuestsMediator, progress::DefaultUnlockQuestsMediator>();
    container.RegisterSingleton<attic::ICharacterChangeMediator, attic::DefaultCharacterChangeMediator>();
    container.RegisterSingleton<world::MapMediator>();
    container.RegisterSingleton<world::InteractiveObjectsManager>();

    engine::Node* root = world.CreateNode("UI");
    // Resolved only once everything above is registered, and initialized under its parent before
    // it is shown.
    map = container.Resolve<world::MapMediator>();
    map->Initialize(root->GetTransform());
    map->Show();

    // Every identity stands in the location; a script listens on the girls, so their tap is taken.
    objects = container.Resolve<world::InteractiveObjectsManager>();
    // The number of objects follows the enum, so a new id changes the load of the tap benchmark
    // while the 79 in its name stays.
    for (ID id : core::EnumValues<ID>()) {
      standing.push_back(std::make_shared<StandingObject>(id, glm::vec3(0.f)));
      objects->RegisterInteractiveObject(engine::Ref<world::IInteractiveObject>(standing.back()));
    }
    // The callback captures this fixture's address to count the taps it receives.
    objects->SubscribeClickListener(ID::NPC_BusStop_Girls, [this] { ++taps; });
  }
};

void BM_MapRefreshFullTables(benchmark::State& state) {
  FullMap map;
  // Building the tables, loading the template and first showing the window all happen before the
  // loop; only the repeated call with the same arguments is timed.
  for (auto _ : state) map.map->SetView(app::Teleport::EMPTY, "");
  state.counters["stars_total"] = map.map->TotalStars();
}
BENCHMARK(BM_MapRefreshFullTables);

void BM_TapAmong79Objects(benchmark::State& state) {
  FullMap map;
  // Calls the manager's handler directly instead of raising an object's Clicked event, so the
  // event's own dispatch is not part of the time.
  for (auto _ : state) map.objects->OnPersonClicked(ID::NPC_BusStop_Girls, glm::vec3(0.f));
  // Reports 1 when the listener ran at least once over the whole run; 0 would mean that the time
  // measured taps which never reached it.
  state.counters["taken"] = map.taps > 0 ? 1 : 0;
}
BENCHMARK(BM_TapAmong79Objects);

}  // namespace
