#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/definitions/unlocks_db.h"
#include "app/fake_save_controller.h"
#include "app/items/collectable_groups_db.h"
#include "app/models/currency_model.h"
#include "app/time/runtime_timer.h"
#include "app/time/time_fixture.h"
#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/video_player.h"
#include "engine/world.h"
#include "progress/location_upgrades_model.h"
#include "progress/messages_model.h"
#include "progress/quests_model.h"
#include "progress/unlock_quests_mediator.h"
#include "progress/unlocks_model.h"
#include "scenarios/quest_script_fixture.h"
#include "world/interactive_objects_db.h"
#include "world/video_camera.h"

namespace progress::testing {

// The test's own design tables of unlocks, upgrades, groups and objects, a plain inventory over them, and the
// registration of the real unlocks, upgrades, bridge, quest log, phone messages, wallet and timers.
struct UnlocksDesign {
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<scenarios::testing::FakePlayerItems> items =
      std::make_shared<scenarios::testing::FakePlayerItems>(groups);
  std::shared_ptr<app::UnlocksDB> unlocksDb = std::make_shared<app::UnlocksDB>();
  std::shared_ptr<world::InteractiveObjectsDB> objectsDb = std::make_shared<world::InteractiveObjectsDB>();

  // The models over this design, with a video camera made in `world`; the save and the clock are the
  // caller's.
  world::VideoCamera* RegisterModels(core::di::SceneObjectBuilder& container, engine::World& world) {
    engine::Node* videoNode = world.CreateNode("Video Camera");
    auto camera = std::make_shared<world::VideoCamera>();
    camera->_mediaPlayer = engine::Ref<engine::VideoPlayer>::FromThis(videoNode->AddComponent<engine::VideoPlayer>());
    auto* video = static_cast<world::VideoCamera*>(videoNode->AddComponent(camera));
    container.RegisterInstance(groups);
    container.RegisterInstance<app::IPlayerItemsModel>(items);
    container.RegisterInstance(unlocksDb);
    container.RegisterInstance(objectsDb);
    container.RegisterSceneObject<world::VideoCamera>("Video Camera");
    container.RegisterSingleton<app::IRuntimeTimer, app::RuntimeTimer>();
    container.RegisterSingleton<app::CurrencyModel>();
    container.RegisterSingletonAs<QuestsModel, IQuestsModel>();
    container.RegisterSingletonAs<MessagesModel, IMessagesModel>();
    container.RegisterSingletonAs<UnlocksModel, IUnlocksModel>();
    container.RegisterSingletonAs<UnlockQuestsMediator, IUnlockQuestsMediator>();
    container.RegisterSingletonAs<LocationUpgradesModel, ILocationUpgradesModel>();
    return video;
  }

  // A design entry of an unlock.
  app::LocationUnlockDefinition& DesignUnlock(app::UnlockID id, std::int32_t soft, std::int32_t minutes,
                                              std::vector<app::UnlockRequirementDefinition> requirements = {},
                                              std::string message = "", bool initial = false) {
    app::LocationUnlockDefinition definition;
    definition.Name = "name_" + core::EnumToString(id);
    definition.ID = id;
    definition.QuestTitle = "title_" + core::EnumToString(id);
    definition.QuestMessage = std::move(message);
    definition.InitialUnlocked = initial;
    definition.Requirements = std::move(requirements);
    definition.CurrencySoft = soft;
    definition.TimeInMins = minutes;
    unlocksDb->LocationUnlocks.push_back(std::move(definition));
    return unlocksDb->LocationUnlocks.back();
  }
  // A design entry of an upgrade; level entry i has the title "t<i>", the message given (or none) and the
  // price, minutes and requirements of the entry.
  struct Level {
    std::int32_t soft = 0;
    std::int32_t minutes = 0;
    std::string message;
    std::vector<app::UnlockRequirementDefinition> requirements = {};
  };
  app::LocationUpgradeDefinition& DesignUpgrade(LocationUpgradeID id, std::vector<Level> levels) {
    app::LocationUpgradeDefinition definition;
    definition.Name = "name_" + core::EnumToString(id);
    definition.ID = id;
    definition.LocationID = app::UnlockID::UL_City;
    definition.LocationSceneID = app::UnlockID::UL_City_ParkGate;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      app::LocationUpgradeLevelDefinition level;
      level.QuestTitle = "t" + std::to_string(i);
      level.QuestMessage = levels[i].message;
      level.Requirements = levels[i].requirements;
      level.CurrencySoft = levels[i].soft;
      level.TimeInMins = levels[i].minutes;
      definition.UpgradeLevels.push_back(std::move(level));
    }
    unlocksDb->LocationUpgrades.push_back(std::move(definition));
    return unlocksDb->LocationUpgrades.back();
  }
  // The object standing for an unlock or an upgrade in the test's table.
  void DesignObject(world::InteractiveObjectID object, app::UnlockID unlock) {
    objectsDb->Unlocks.push_back({app::Teleport::TELEPORT_CITY, object, unlock});
  }
  void DesignObject(world::InteractiveObjectID object, LocationUpgradeID upgrade) {
    objectsDb->LocationUpgrades.push_back({app::Teleport::TELEPORT_CITY, object, upgrade});
  }
};

// The unlocks, the upgrades and their quest-log bridge as the game builds them: the real quest log, phone
// messages, wallet and timers over an in-memory game state, a stepped clock, a plain inventory and the video
// camera, with the test's own design tables. Start() resolves them in the game's start-up order.
struct UnlocksFixture : UnlocksDesign {
  using Strings = std::vector<std::string>;

  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  core::di::SceneObjectBuilder container;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));
  world::VideoCamera* video = RegisterModels(container, engine.GetWorld());

  UnlocksFixture() {
    container.RegisterInstance<app::ISaveController>(save);
    container.RegisterInstance<app::ICurrentTimeProvider>(clock);
  }

  // The game's order: the bridge, then the two models.
  void Start() {
    container.Resolve<UnlockQuestsMediator>();
    container.Resolve<UnlocksModel>();
    container.Resolve<LocationUpgradesModel>();
  }

  UnlocksModel& Unlocks() { return *container.Resolve<UnlocksModel>(); }
  LocationUpgradesModel& Upgrades() { return *container.Resolve<LocationUpgradesModel>(); }
  UnlockQuestsMediator& Bridge() { return *container.Resolve<UnlockQuestsMediator>(); }
  QuestsModel& Quests() { return *container.Resolve<QuestsModel>(); }
  MessagesModel& Messages() { return *container.Resolve<MessagesModel>(); }
  app::CurrencyModel& Currency() { return *container.Resolve<app::CurrencyModel>(); }
  app::ILimitedItemCollection& Inventory() { return items->Inventory(); }

  std::shared_ptr<UnlocksState> UnlockRecord(app::UnlockID id) {
    for (const auto& record : save->state.Unlocks)
      if (record->ID == id) return record;
    return nullptr;
  }
  std::shared_ptr<LocationUpgradesState> UpgradeRecord(LocationUpgradeID id) {
    for (const auto& record : save->state.LocationUpgrades)
      if (record->ID == id) return record;
    return nullptr;
  }

  // Moves the game clock and fires the timers that came due.
  void Advance(double seconds) {
    clock->AdvanceMilliseconds(static_cast<std::int64_t>(seconds * 1000.0));
    container.Resolve<app::IRuntimeTimer>()->Update();
  }
  // Sets both balances.
  void Wallet(std::int32_t soft, std::int32_t hard) {
    app::CurrencyModel& currency = Currency();
    for (const auto& [type, amount] : {std::pair{app::CurrencyType::Soft, soft}, std::pair{app::CurrencyType::Hard, hard}}) {
      const std::int32_t change = amount - currency.GetCurrentCurrency(type);
      if (change > 0) currency.GainCurrency(change, type);
      if (change < 0) currency.SpendCurrency(-change, type);
    }
  }
  std::int32_t Soft() { return Currency().GetCurrentCurrency(app::CurrencyType::Soft); }
  std::int32_t Hard() { return Currency().GetCurrentCurrency(app::CurrencyType::Hard); }

  // The message ids of the phone, in order.
  Strings MessageIds() {
    Strings ids;
    for (const auto& message : Messages().Messages()) ids.push_back(message->Id);
    return ids;
  }
  // "<id> <type> <title> <seconds or description> <object>" per entry of the quest log, marked ones with a "*".
  Strings QuestLog() {
    Strings entries;
    for (const auto& quest : Quests().Quests()) {
      std::string entry = quest->GetId() + " " + core::EnumToString(quest->GetQuestType()) + " " +
                          quest->GetQuestTitle() + " ";
      if (quest->GetQuestType() == QuestType::WaitTime && quest->GetCooldownParam())
        entry += std::to_string(quest->GetCooldownParam()->SecondsToUnlock);
      else
        entry += quest->GetQuestDescription();
      entry += " " + core::EnumToString(quest->GetInteractiveObjectID());
      if (quest->GetMark()) entry += " *";
      entries.push_back(entry);
    }
    return entries;
  }
};

}  // namespace progress::testing
