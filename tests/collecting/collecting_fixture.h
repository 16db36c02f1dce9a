/*
 * Builds a small running game around the collectables manager and gives tests handles to steer it.
 * The constructor registers component types, makes the kept nodes (prefab provider, camera,
 * interface root), sets light and weather, and fills the container before starting the scenarios.
 * The doubles are held by the fixture and registered in the container as the same objects, so what
 * a test sets on them is what the real classes read. Points are added afterwards and start in a
 * later frame. Teardown runs the other way: nodes first, then the cache and the random generator.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/definitions/project_settings_db.h"
#include "app/definitions/tools_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/models/collections_model.h"
#include "app/models/inventory_incresable.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/player_items_model.h"
#include "app/models/up_inventory_settings.h"
#include "app/scene_components.h"
#include "app/scenes/atlas_holder.h"
#include "app/scenes/prefabs_provider.h"
#include "app/time/runtime_timer.h"
#include "charge_tools_fixture.h"
#include "core/random.h"
#include "core/random_utils.h"
#include "collecting/answering_random.h"
#include "collecting/collectables/collectables_manager.h"
#include "collecting/cutting/cut_plant_mediator.h"
#include "collecting/photo/photo_mediator.h"
#include "collecting/scene_components.h"
#include "engine/assets.h"
#include "engine/render/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "progress/fake_season_consumables.h"
#include "progress/fake_subseasons_manager.h"
#include "progress/i_quests_model.h"
#include "progress/i_unlocks_model.h"
#include "shops/i_shops_manager.h"
#include "toolkit/toolkit_components.h"
#include "ui/i_hud_mediator.h"
#include "ui/scene_components.h"
#include "world/character_control.h"
#include "world/day_light_controller.h"
#include "world/fake_scene_manager.h"
#include "world/game_input_mediator.h"
#include "world/nature_controller.h"
#include "world/scene_components.h"

namespace collecting::testing {

// Unlocks set by the test; an id without a state counts as complete.
struct FakeUnlocks final : progress::IUnlocksModel {
  // Only the exceptions need an entry, since a missing id reads as complete.
  std::map<app::UnlockID, progress::UnlockState> states;
  engine::Event<app::UnlockID> completed;

  app::UnlockID GetUnlockState() override {
    app::UnlockID all{};
    // Joins the bits of each complete id. With no states set this gives all of them.
    for (app::UnlockID id : core::EnumValues<app::UnlockID>())
      if (GetUnlockState(id) == progress::UnlockState::Complete) all |= id;
    return all;
  }
  progress::UnlockState GetUnlockState(app::UnlockID id) override {
    auto it = states.find(id);
    return it == states.end() ? progress::UnlockState::Complete : it->second;
  }
  engine::Event<app::UnlockID>& UnlockComplete() override { return completed; }
  void DEBUG_UnlockAll() override {}
  void Complete(app::UnlockID id) {
    // The state is written before the event goes out, so that a listener asking for it already
    // finds the unlock complete.
    states[id] = progress::UnlockState::Complete;
    completed.Raise(id);
  }
};

// Quests that need groups as the test says.
struct FakeQuests final : progress::IQuestsModel {
  // The answers for groups that some quest needs and for those a marked quest still misses are
  // plain name lists. They are not derived from the quests below, so a test can set each on its
  // own.
  std::vector<std::string> collecting;
  std::vector<std::string> markedMissing;
  // Read only by GetMarkedQuest and Quests; filling it does not change the answers about groups.
  std::vector<std::shared_ptr<progress::IQuest>> quests;
  engine::Event<> changed;

  engine::Event<std::shared_ptr<progress::IQuest>> markedChanged;

  engine::Event<>& QuestModelChanged() override { return changed; }
  engine::Event<std::shared_ptr<progress::IQuest>>& MarkedQuestChanged() override { return markedChanged; }
  std::shared_ptr<progress::IQuest> GetMarkedQuest() override {
    // The first marked quest wins, and null entries are passed over.
    for (const auto& quest : quests)
      if (quest && quest->GetMark()) return quest;
    return nullptr;
  }
  std::shared_ptr<progress::IQuest> GetQuestById(const std::string&) override { return nullptr; }
  void AddNewCollectibleQuest(const std::string&, const std::string&, const std::string&, world::InteractiveObjectID,
                              const std::vector<std::shared_ptr<progress::CollectibleParam>>&, bool) override {}
  void AddNewCooldownQuest(const std::string&, const std::string&, const std::string&, world::InteractiveObjectID,
                           std::shared_ptr<progress::CooldownParam>, bool) override {}
  void AddNewTextQuest(const std::string&, const std::string&, const std::string&, world::InteractiveObjectID,
                       bool) override {}
  void RemoveQuest(const std::string&) override {}
  std::vector<std::shared_ptr<progress::IQuest>> Quests() override { return quests; }
  bool CheckIfAnyQuestsRequires(const std::string& group) override { return Has(collecting, group); }
  bool CheckIfMarkedQuestsRequiresAndNotCollected(const std::string& group) override {
    return Has(markedMissing, group);
  }
  // Adds the quest without raising either of the change events, so nobody hears of it until they
  // next ask for the marked quest.
  void AddMarkedCollectQuest() {
    auto quest = std::make_shared<progress::Quest>();
    quest->Id = "marked";
    quest->Mark = true;
    quest->QuestType = progress::QuestType::Collect;
    quests.push_back(quest);
  }

 private:
  static bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

// Counts how often the panel for buying charge is opened and ignores the other calls. Its two shop
// events exist so that others can subscribe; nothing here raises them.
struct RecordingShops final : shops::IShopsManager {
  int opened = 0;
  void EnterShop(shops::ShopID, bool) override {}
  void OpenChargeForGemPanel() override { ++opened; }
  void DEBUG_RefreshShopSlots() override {}
  engine::Event<shops::ShopID> shopEnter;
  engine::Event<shops::ShopID> shopExited;
  engine::Event<shops::ShopID>& OnShopEnter() override { return shopEnter; }
  engine::Event<shops::ShopID>& OnShopExited() override { return shopExited; }
};

// Keeps the tools it was asked to show, in order and with repeats. The other calls do nothing, and
// there is no magic view to offer.
struct RecordingHud final : ui::IHudMediator {
  std::vector<ToolType> shown;
  engine::Event<> loaded;
  engine::Event<ui::ExtLinkPanelType> extLink;
  engine::Event<> timer;
  void Show() override {}
  void Hide() override {}
  engine::Event<>& Loaded() override { return loaded; }
  engine::Event<ui::ExtLinkPanelType>& OnExtLinkClick() override { return extLink; }
  engine::Event<>& OnExtLinksTimerFinished() override { return timer; }
  void InitExtLinksUpdatingCycle(int) override {}
  void SwitchExtLinkBtnTo(ui::ExtLinkPanelType) override {}
  void HideExtLinkButtons() override {}
  void ShowChargeTool(ToolType tool) override { shown.push_back(tool); }
  void SetCurrencyPanelState(bool, engine::Transform*, bool) override {}
  void UpdateCurrency() override {}
  engine::Event<>& AtticExitButtonClicked() override { return atticExit; }
  void SetAtticExitButtonState(bool) override {}
  engine::Node* MagicView() const override { return nullptr; }
  engine::Event<> atticExit;
};

// The collecting road over the packaged design data and templates, with the real charge tools, character
// control, both windows and the manager; unlocks, quests, subseasons, season consumables, shops and the HUD
// are the test's. The heroine is a plain node standing at the origin (she has no agent), the main camera
// looks along +z from behind her, the light is afternoon and the weather clear.
struct CollectingFixture : ChargeToolsFixture {
  PackagedLocalization localization;
  engine::LogCapture log;
  // Seeded, so that every run draws the same collectables.
  std::unique_ptr<core::IRandom> previousRandom = core::RandomUtils::SetGenerator(std::make_unique<core::SystemRandom>(7));
  std::shared_ptr<FakeUnlocks> unlocks = std::make_shared<FakeUnlocks>();
  std::shared_ptr<FakeQuests> quests = std::make_shared<FakeQuests>();
  std::shared_ptr<progress::testing::FakeSubseasons> subseasons = std::make_shared<progress::testing::FakeSubseasons>();
  std::shared_ptr<progress::testing::FakeSeasonConsumables> consumables =
      std::make_shared<progress::testing::FakeSeasonConsumables>();
  std::shared_ptr<RecordingShops> shopsManager = std::make_shared<RecordingShops>();
  std::shared_ptr<RecordingHud> hud = std::make_shared<RecordingHud>();
  std::shared_ptr<world::testing::FakeSceneManager> scenes = std::make_shared<world::testing::FakeSceneManager>();
  // This same object goes into the container, so a group fetched here by id can be compared by
  // pointer with the one on a collectable.
  std::shared_ptr<app::CollectableGroupsDB> groups =
      app::DefinitionAsset::Load<app::CollectableGroupsDB>("Definitions/CollectableGroupsDB");
  std::shared_ptr<app::ProjectSettingsDB> settings =
      app::DefinitionAsset::Load<app::ProjectSettingsDB>("Definitions/ProjectSettingsDB");
  std::shared_ptr<app::ToolsDB> tools = app::DefinitionAsset::Load<app::ToolsDB>("Definitions/ToolsDB");
  // Held by its concrete type, since tests have to call Update themselves. The container hands it
  // out through its interface only.
  std::shared_ptr<app::RuntimeTimer> timer = std::make_shared<app::RuntimeTimer>();
  std::shared_ptr<world::DayLightController> day = std::make_shared<world::DayLightController>();
  std::shared_ptr<world::NatureController> nature = std::make_shared<world::NatureController>();
  // These three pointers are filled in the constructor and do not own their nodes, which belong to
  // the world.
  engine::Node* uiRoot = nullptr;
  engine::Camera* camera = nullptr;
  app::PrefabsProvider* provider = nullptr;

  CollectingFixture() : ChargeToolsFixture(true, true) {
    // Component types have to be known before templates that use them are instantiated. The
    // unqualified call further down registers the collecting module's own.
    app::RegisterSceneComponents();
    ui::RegisterSceneComponents();
    world::RegisterSceneComponents();
    RegisterSceneComponents();
    engine::LayerTable::LoadFromResources();
    engine::Node* singletons = Node("Singletones");
    // The provider, the camera and the interface root are each kept across scene loads, so they
    // stay when a test changes the scene.
    world.KeepAcrossSceneLoads(*singletons);
    provider = Node("PrefabsProvider", singletons)->AddComponent<app::PrefabsProvider>();
    provider->PhotoSlider = app::NodeCacheLink("Prefabs/UI/PhotoSlider");
    provider->CutPlant = app::NodeCacheLink("Prefabs/UI/CutPlant");
    provider->FamiliarPrefab = app::NodeCacheLink("Prefabs/Collectables/Familiar");
    provider->PlantPrefab = app::NodeCacheLink("Prefabs/Collectables/Plant");
    engine::Node* cameraNode = Node("Main Camera");
    world.KeepAcrossSceneLoads(*cameraNode);
    // Stands behind and above the heroine, so points with a positive z lie in front of both.
    cameraNode->GetTransform().SetPosition({0.f, 5.f, -10.f});
    camera = cameraNode->AddComponent<engine::Camera>();
    uiRoot = engine::ui::RectTransform::CreateNode("UI");
    uiRoot->AddComponent<engine::ui::Canvas>();
    world.KeepAcrossSceneLoads(*uiRoot);
    day->LightCycle(app::LightCycle::Afternoon);
    // The nature controller is made by hand rather than by the container, so its link to the light
    // has to be set here.
    nature->DayLightController = day;
    nature->Weather(app::Weather::Clear);
    // The timer reads the same clock that tests advance. A callback is due once the clock has
    // passed its time and fires at the next Update.
    timer->CurrentTimeProvider = clock;

    // The path has to match the node names given above, parent first, or the container could not
    // find the object.
    container.RegisterSceneObject<app::PrefabsProvider>("Singletones/PrefabsProvider");
    container.RegisterSceneObject<engine::Camera>("Main Camera");
    container.RegisterInstance(engine::Assets::Load<app::AtlasHolder>("Definitions/AtlasHolder"));
    container.RegisterInstance(groups);
    container.RegisterInstance(settings);
    container.RegisterInstance(tools);
    container.RegisterInstance(std::make_shared<app::UpInventorySettings>(std::vector<std::int32_t>{10}));
    auto catalogue = std::make_shared<app::ItemsDBTextLink>();
    catalogue->JsonFile = "Definitions/Items";
    container.RegisterInstance(catalogue);
    container.RegisterSingleton<app::ItemDB>();
    container.RegisterInstance<app::IRuntimeTimer>(timer);
    container.RegisterInstance(day);
    container.RegisterInstance(nature);
    container.RegisterInstance<progress::IUnlocksModel>(unlocks);
    container.RegisterInstance<progress::IQuestsModel>(quests);
    container.RegisterInstance<progress::ISubseasonsManager>(subseasons);
    container.RegisterInstance<progress::ISeasonConsumablesModel>(consumables);
    container.RegisterInstance<shops::IShopsManager>(shopsManager);
    container.RegisterInstance<ui::IHudMediator>(hud);
    container.RegisterInstance<app::ISceneManager>(scenes);
    container.RegisterInstance(std::make_shared<world::GameInputMediator>());
    container.RegisterSingleton<app::PermomentCollectModel>();
    container.RegisterSingleton<app::InventoryIncresable>();
    // Bound under the interface alone, which is why the accessor below resolves the interface and
    // not the class.
    container.RegisterSingleton<app::IPlayerItemsModel, app::PlayerItemsModel>();
    container.RegisterSingleton<app::CollectionsModel>();
    // One object answers for both types, so an event that a test raises through the concrete class
    // reaches those who subscribed through the interface.
    container.RegisterSingletonAs<world::CharacterControl, world::ICharacterControl>();
    container.RegisterSingleton<PhotoMediator>();
    container.RegisterSingleton<CutPlantMediator>();
    container.RegisterSingleton<CollectablesManager>();
    StartScenarios();
    // Takes the model already resolved by its concrete type and offers it under the interface, so
    // both lead to the same charge.
    container.RegisterInstance<IChargeToolsModel>(container.Resolve<ChargeToolsModel>());
  }
  ~CollectingFixture() {
    // The scene's objects go first: they let go of the container's singletons, which die with the container.
    for (int i = 0; i < world.GetSceneCount(); ++i)
      for (engine::Node* root : world.GetSceneAt(i)->GetRootNodes()) world.DestroyImmediate(*root);
    // The kept nodes come after those of the scenes, whose objects may still use the camera or the
    // provider.
    for (engine::Node* root : world.GetKeptScene().GetRootNodes()) world.DestroyImmediate(*root);
    app::CacheLinkSync::ClearCache();
    // The generator is shared by the whole process, so it is put back for the tests that run next.
    core::RandomUtils::SetGenerator(std::move(previousRandom));
  }

  // The packaged tools the tutorial gives, with this much charge each.
  void GiveTools(std::int32_t cameraCharge, std::int32_t sickleCharge) {
    Model().GiveChargeTool(ToolType::CameraCharge, "Camera0Soft");
    Model().GiveChargeTool(ToolType::ShovelCharge, "Tool0Soft");
    // The charge is written straight into the tool's state and replaces what was there: after (10,
    // 10) a call with (0, 0) leaves 0. A manager that already has points is told separately,
    // through OnToolChanged.
    ToolState(ToolType::CameraCharge).Charge.insert_or_assign(app::CurrencyType::Soft, cameraCharge);
    ToolState(ToolType::ShovelCharge).Charge.insert_or_assign(app::CurrencyType::Soft, sickleCharge);
  }
  PhotoMediator& Photo() { return *container.Resolve<PhotoMediator>(); }
  CutPlantMediator& Cut() { return *container.Resolve<CutPlantMediator>(); }
  CollectablesManager& Manager() { return *container.Resolve<CollectablesManager>(); }
  world::CharacterControl& Character() { return *container.Resolve<world::CharacterControl>(); }
  app::IPlayerItemsModel& Items() { return *container.Resolve<app::IPlayerItemsModel>(); }
  // Both windows built into the interface root, as the window registry does at start.
  void OpenTheWindows() {
    // Has to run before a test reaches for a window's view. The photo window is hidden again after
    // it is built, so a test that finds it active knows that a tap opened it.
    Photo().Initialize(uiRoot->GetTransform());
    Photo().Hide();
    Cut().Initialize(uiRoot->GetTransform());
  }
  // A spawn point of that kind, built up and started in the next frame.
  CollectableSpawnPoint* AddPoint(const std::string& name, CollectableType type, app::UnlockID unlock,
                                  app::Location location, glm::vec3 position) {
    engine::Node* node = Node(name);
    node->GetTransform().SetPosition(position);
    auto* point = node->AddComponent<CollectableSpawnPoint>();
    // The fields are set after the component is added, which works because it starts only in a
    // later frame. Step the world before expecting the point to be registered.
    point->_collectableType = type;
    point->_unlockID = unlock;
    point->_location = location;
    return point;
  }
};

}  // namespace collecting::testing
