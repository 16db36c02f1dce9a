/*
 * Sets up a game in memory for tests of quests, dialogue and quest chains, where real services run
 * over fakes that record what they are asked. The fixture owns the game state, the databases and
 * the fakes, and Register wires them into a container that makes the services on top of them.
 * Tests act through Tap, Advance, GiveCards and Run, then read the dialogue lines, statistics
 * events, rewards and saved state. Restart throws the container away and builds a new one over the
 * same saved state, so whatever a service kept only in its own fields is lost.
 */
#pragma once

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/npc_db.h"
#include "app/definitions/project_settings_db.h"
#include "app/definitions/quest_scenario_db.h"
#include "app/definitions/season_quests_db.h"
#include "app/definitions/unlocks_db.h"
#include "app/fake_save_controller.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/limited_item_collection.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/time/quest_timer.h"
#include "app/time/runtime_timer.h"
#include "app/time/time_fixture.h"
#include "core/di/make_built.h"
#include "core/di/scene_object_builder.h"
#include "core/random.h"
#include "core/random_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "online/statistics/statistics_service.h"
#include "progress/default_location_upgrades_model.h"
#include "progress/messages_model.h"
#include "progress/quests_model.h"
#include "progress/default_unlocks_model.h"
#include "progress/recording_reward_popup.h"
#include "scenarios/commands/commands_factory.h"
#include "scenarios/quest_scenario_manager.h"
#include "scenarios/season_quests_manager.h"
#include "tests/app/packaged_settings.h"
#include "ui/gui_root.h"
#include "ui/i_dialogue_mediator.h"
#include "ui/recording_gui_root.h"
#include "progress/default_unlock_quests_mediator.h"
#include "shops/default_shops_manager.h"
#include "world/fake_scene_manager.h"
#include "world/interactive_objects_manager.h"

namespace scenarios::testing {

// The inventory as a plain collection of a generous capacity.
class FakePlayerItems final : public app::IPlayerItemsModel {
 public:
  // The groups are shared with the fixture, so groups filled in after this object was made are
  // seen by the group count below.
  explicit FakePlayerItems(std::shared_ptr<app::CollectableGroupsDB> groups) : groups_(std::move(groups)) {}

  engine::Event<std::int32_t>& IncreaseSuccess() override { return increaseSuccess_; }
  engine::Event<>& IncreaseFailed() override { return increaseFailed_; }
  app::ILimitedItemCollection& Inventory() override { return inventory_; }
  // The same collection as Inventory(), but with its concrete type, which the fixture needs in
  // order to add cards.
  app::LimitedItemWithChargesCollection& Cards() { return inventory_; }
  std::int32_t GetConcreteItemQuantity(const std::string& itemId) override { return inventory_.GetQuantity(itemId); }
  // Adds up quantities and not distinct items: two owl_1 and one owl_3 make 3 for the owl group.
  // An unknown group counts as 0.
  std::int32_t GetCollectableGroupItemsQuantity(const std::string& groupId) override {
    std::int32_t count = 0;
    if (const auto* group = groups_->GetByID(groupId))
      for (const auto& id : group->ItemsId) count += inventory_.GetQuantity(id);
    return count;
  }
  std::int32_t GetPriceToIncreaseCapacity() override { return 0; }
  // Does nothing and raises neither event, so the capacity stays as it was built.
  void IncreaseInventoryCapacity(std::int32_t, bool, bool) override {}

 private:
  std::shared_ptr<app::CollectableGroupsDB> groups_;
  app::LimitedItemWithChargesCollection inventory_{100, {}, {}};
  engine::Event<std::int32_t> increaseSuccess_;
  engine::Event<> increaseFailed_;
};

// The heroine as the tappable objects see her: standing where the test puts her.
struct StandingHeroine final : world::ICharacterControl {
  glm::vec3 position{0.f};
  // Both collect calls are ignored, since only the position of the heroine matters to these tests.
  void CollectFamiliar(const std::string&, std::int32_t) override {}
  void CollectPlant(const std::string&, std::int32_t) override {}
  glm::vec3 CharWorldPosition() const override { return position; }
};

// The packaged tuning values (the tap reach among them).
// The dialogue box: the lines shown, and a continue button the test presses.
class FakeDialogue final : public ui::IDialogueMediator {
 public:
  std::vector<std::string> shown;

  engine::Event<>& ContinueButtonClicked() override { return continueClicked_; }
  // Keeps one line per message, with the speaker first and the flags last. The text "hi" with both
  // flags set ends up as the speaker's name followed by ": hi (self) (phone)".
  void ShowMessage(world::InteractiveObjectID id, const std::string& text, bool self, bool phone) override {
    shown.push_back(std::string(core::EnumName(id)) + ": " + text + (self ? " (self)" : "") +
                    (phone ? " (phone)" : ""));
  }
  // Raises the event whether or not a message is showing, so the test decides when a dialogue
  // moves on.
  void Continue() { continueClicked_.Raise(); }

 private:
  engine::Event<> continueClicked_;
};

// The analytics events that left the game, as "<name> key=value ...".
class RecordingStatistics final : public online::StatisticsService {
 public:
  struct Sink final : online::IStatisticService {
    std::vector<std::string> events;
    void StartSession() override {}
    // The map hands its keys over in sorted order, so a line does not depend on the order in which
    // the values were set. The name "ev" with b=2 and a=1 becomes "ev a=1 b=2".
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
      std::string line = name;
      for (const auto& [key, value] : values) line += " " + key + "=" + value;
      events.push_back(line);
    }
    void LogEvent(const std::string& name) override { events.push_back(name); }
    void StopSession() override {}
  };
  // Made together with the service and returned on every request for services, so tests can read
  // the events here at any time.
  std::shared_ptr<Sink> sink = std::make_shared<Sink>();

 protected:
  std::vector<std::shared_ptr<online::IStatisticService>> CreateStatisticServices() override { return {sink}; }
};

// The shared random generator replaced by a seeded one while the fixture lives.
class ScopedCoreRandom {
 public:
  // SetGenerator returns the generator it replaces, and that one is kept for the destructor to put
  // back. Nested instances must therefore end in reverse order, as scopes do, or an older
  // generator would be left in place.
  explicit ScopedCoreRandom(int seed)
      : previous_(core::RandomUtils::SetGenerator(std::make_unique<core::SystemRandom>(seed))) {}
  ~ScopedCoreRandom() { core::RandomUtils::SetGenerator(std::move(previous_)); }

 private:
  std::unique_ptr<core::IRandom> previous_;
};

// Builds a group of cards. Without an unlock argument the group gets the value-initialized id, as
// owl and fern do below, while fox is given one of its own.
inline app::CollectibleGroup Group(std::string name, app::CollectibleGroupType type, std::vector<std::string> items,
                                   app::UnlockID unlock = {}) {
  app::CollectibleGroup group;
  group.Name = std::move(name);
  group.GroupType = type;
  group.ItemsId = std::move(items);
  group.UnlockID = unlock;
  group.LightCycle = static_cast<app::LightCycle>(-1);
  group.Weather = static_cast<app::Weather>(-1);
  return group;
}

// A headless engine (seeded) on a stepped game clock with the quest-script services the game registers:
// the default quest log, messages, unlocks, upgrades and tappable objects over a fake save controller's
// game state; a dialogue box, a reward popup and a window registry that record what they are asked; the
// real wallet, runtime timer and statistics with a recording sink; the season and chain managers.
class QuestScriptFixture : public ::testing::Test {
 protected:
  static constexpr world::InteractiveObjectID kGirls = world::InteractiveObjectID::NPC_BusStop_Girls;
  static constexpr world::InteractiveObjectID kGuide = world::InteractiveObjectID::NPC_City_Guide;

  QuestScriptFixture() {
    // Two random generators are in play. The engine's own is seeded here, and the shared one of
    // the core library is replaced by the coreRandom member before this body runs.
    engine.GetRandom().SetSeed(3);
    // The ids must match the ones that Catalogue writes, or a group would name items that the item
    // database lacks. Fern has just the cards with one and four stars, which leaves a gap that owl
    // and fox do not have.
    groups->CollectibleGroups = {
        Group("owl", app::CollectibleGroupType::Familiars, {"owl_1", "owl_2", "owl_3", "owl_4"}),
        Group("fern", app::CollectibleGroupType::Plants, {"fern_1", "fern_4"}),
        Group("fox", app::CollectibleGroupType::Familiars, {"fox_1", "fox_2", "fox_3", "fox_4"},
              app::UnlockID::UL_Forest),
    };
    itemDb->LoadFromText(Catalogue());
    // Tirelle is marked as unable to generate season quests and the other two as able to, so tests
    // have a person of either kind.
    npcs->Npces = {Npc(world::InteractiveObjectID::NPC_Tirelle, false), Npc(kGirls, true), Npc(kGuide, true)};
    unlocks->LocationUpgrades.push_back(Upgrade(progress::LocationUpgradeID::UP_Attic_ChristmasTree, 4));
    seasonDb->UpdateHour = 4;
    seasonDb->TimeRewardCoupleTable = {{60, 250}, {300, 400}, {900, 600}};
    // The two templates differ in their target amounts, 5 and 1, so one needs several steps and
    // the other a single one.
    seasonDb->SetSeasonQuests({Template("sq_a", 5), Template("sq_b", 1)});
    // The service is made outside the container, so its OnInjected is called by hand. Restart
    // keeps this same object and does not repeat the call.
    statistics->OnInjected();

    // Comes last, after the databases are filled, so no service can be made over empty
    // definitions.
    Register();
  }

  // A restart: every service and model made anew over the same game state and inventory, and a fresh
  // runtime timer, dialogue box and popup (what the old ones held dies with the old run).
  void Restart() {
    // The inventory outlives the run here: the old quest log must stop following it.
    std::static_pointer_cast<progress::QuestsModel>(Container().Resolve<progress::IQuestsModel>())->OnDispose();
    // The old container goes before the fakes are replaced. The clock, game state, inventory,
    // window registry and statistics are kept, so what the last two have recorded before a restart
    // is still there after it.
    container_.reset();
    timer = std::make_shared<app::RuntimeTimer>();
    dialogue = std::make_shared<FakeDialogue>();
    popup = std::make_shared<progress::testing::RecordingRewardPopup>();
    Register();
  }
  // The reference is good until the next Restart, which destroys this container and makes another.
  core::di::SceneObjectBuilder& Container() { return *container_; }

  // Writes the item database as JSON text: four owls, four foxes and two ferns, ten cards in all,
  // each with a texture name and a star count.
  static std::string Catalogue() {
    std::string items = "[";
    const auto card = [&](const std::string& id, const char* kind, int stars) {
      // The text starts as a single bracket, so a length above 1 means that a card is already
      // there and a comma is due.
      if (items.size() > 1) items += ",";
      items += R"({"Id":")" + id + R"(","Components":[{"$type":"Zerv.Tavik.Items.Inventoriable, Tavik.Game",)" +
               R"("TextureName":"tex_)" + id + R"("},{"$type":"Zerv.Tavik.Items.)" + kind + R"(, Tavik.Game","Star":)" +
               std::to_string(stars) + "}]}";
    };
    for (int star = 1; star <= 4; ++star) card("owl_" + std::to_string(star), "FamiliarComponent", star);
    for (int star = 1; star <= 4; ++star) card("fox_" + std::to_string(star), "FamiliarComponent", star);
    card("fern_1", "PlantComponent", 1);
    card("fern_4", "PlantComponent", 4);
    return items + "]";
  }
  // The name comes from the enum value, so it cannot drift away from the id.
  static app::NpcDef Npc(world::InteractiveObjectID id, bool seasonQuests) {
    app::NpcDef npc;
    npc.Name = std::string(core::EnumName(id));
    npc.ID = id;
    npc.CanGenerateSeasonQuest = seasonQuests;
    return npc;
  }
  static app::LocationUpgradeDefinition Upgrade(progress::LocationUpgradeID id, int levels) {
    app::LocationUpgradeDefinition upgrade;
    upgrade.Name = std::string(core::EnumName(id));
    upgrade.ID = id;
    // The levels are default-made; only their number is set, which is 4 for the Christmas tree.
    upgrade.UpgradeLevels.resize(static_cast<std::size_t>(levels));
    return upgrade;
  }
  // Derives every text from the id, so a test can tell from a line which quest it came from.
  // "sq_a" gives the questions "sq_a_ask_1" and "sq_a_ask_2" and the thanks "sq_a_thanks".
  static app::SeasonQuestTemplate Template(const std::string& id, std::int32_t targets) {
    app::SeasonQuestTemplate entry;
    // The entry comes with its quest already made, so the quest is filled in place.
    SeasonQuest& quest = *entry.Quest;
    quest.Id = id;
    quest.InteractiveObjectID = world::InteractiveObjectID::NPC_Tirelle;
    quest.FirstMessage = id + "_first_message";
    quest.FirstTitle = id + "_first_title";
    quest.FirstDescription = id + "_first_description";
    quest.Title = id + "_title";
    quest.Description = id + "_description";
    quest.Dialog = {id + "_ask_1", id + "_ask_2"};
    quest.FinalDialog = {id + "_thanks"};
    quest.DescriptionForQuestAfterColldown = id + "_after_cooldown";
    quest.TargetsAmount = targets;
    quest.CooldownParam = std::make_shared<progress::CooldownParam>();
    return entry;
  }

  app::GameState& State() { return save->state; }
  std::shared_ptr<progress::IQuestsModel> Quests() { return Container().Resolve<progress::IQuestsModel>(); }
  std::shared_ptr<progress::IMessagesModel> Messages() { return Container().Resolve<progress::IMessagesModel>(); }
  // The container knows the manager by its interface only. The cast down is valid because Register
  // binds that interface to this very class, and it would have to change along with that binding.
  std::shared_ptr<world::InteractiveObjectsManager> Objects() {
    return std::static_pointer_cast<world::InteractiveObjectsManager>(
        Container().Resolve<world::IInteractiveObjectsManager>());
  }
  // A tap on the person from where the heroine stands.
  void Tap(world::InteractiveObjectID id) { Objects()->OnPersonClicked(id, heroine->CharWorldPosition()); }
  // Relies in the same way on Register binding the interface to the default upgrades model.
  std::shared_ptr<progress::DefaultLocationUpgradesModel> Upgrades() {
    return std::static_pointer_cast<progress::DefaultLocationUpgradesModel>(
        Container().Resolve<progress::ILocationUpgradesModel>());
  }
  std::shared_ptr<app::CurrencyModel> Wallet() { return Container().Resolve<app::CurrencyModel>(); }
  std::shared_ptr<SeasonQuestsManager> SeasonQuests() { return Container().Resolve<SeasonQuestsManager>(); }
  std::shared_ptr<QuestScenarioManager> Chains() { return Container().Resolve<QuestScenarioManager>(); }
  std::shared_ptr<progress::IQuest> Quest(const std::string& id) { return Quests()->GetQuestById(id); }
  // Moves the game clock and fires the due timers, as a frame does.
  void Advance(core::TimeSpan span) {
    // The clock moves first because the timer reads its time from it; the other way round, timers
    // that are due would wait for the next call. The timer is updated once per call, however long
    // the span is.
    clock->Advance(span);
    timer->Update();
  }
  void GiveCards(const std::string& id, std::int32_t quantity) { items->Cards().Add(id, quantity); }

  // Executes the command with a counter of its Done raises; the fixture holds the command, as a chain does.
  int& Run(const std::shared_ptr<commands::ICommand>& command) {
    // The counter is shared between the handler and the fixture, so a command that raises Done
    // long after this call still has a valid place to count.
    auto count = std::make_shared<int>(0);
    // Attached before Execute, so a command that finishes right away is counted and the caller
    // gets 1. One that waits gives 0, and the returned reference rises later.
    command->Done += [count] { ++*count; };
    // Keeps the counter alive as long as the fixture. The list holds pointers, so its growth does
    // not move the counters that earlier calls returned.
    doneCounts_.push_back(count);
    ran_.push_back(command);
    command->Execute();
    return *count;
  }

  // Declared first, so it is made before the other members and destroyed after them.
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::LogCapture log;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(app::testing::Utc(2026, 5, 1, 10));
  std::shared_ptr<app::RuntimeTimer> timer = std::make_shared<app::RuntimeTimer>();
  std::shared_ptr<app::CollectableGroupsDB> groups = std::make_shared<app::CollectableGroupsDB>();
  std::shared_ptr<app::ItemDB> itemDb = std::make_shared<app::ItemDB>();
  std::shared_ptr<app::NpcDB> npcs = std::make_shared<app::NpcDB>();
  std::shared_ptr<app::UnlocksDB> unlocks = std::make_shared<app::UnlocksDB>();
  std::shared_ptr<app::ProjectSettingsDB> settings = app::testing::PackagedSettings();
  std::shared_ptr<StandingHeroine> heroine = std::make_shared<StandingHeroine>();
  std::shared_ptr<app::SeasonQuestsDB> seasonDb = std::make_shared<app::SeasonQuestsDB>();
  std::shared_ptr<app::QuestScenarioDB> scenarioDb = std::make_shared<app::QuestScenarioDB>();
  // Must stay below groups, because members are initialized in the order of declaration and this
  // one takes groups as its argument.
  std::shared_ptr<FakePlayerItems> items = std::make_shared<FakePlayerItems>(groups);
  std::shared_ptr<FakeDialogue> dialogue = std::make_shared<FakeDialogue>();
  std::shared_ptr<progress::testing::RecordingRewardPopup> popup =
      std::make_shared<progress::testing::RecordingRewardPopup>();
  std::shared_ptr<ui::testing::RecordingGuiRoot> gui = std::make_shared<ui::testing::RecordingGuiRoot>();
  std::shared_ptr<RecordingStatistics> statistics = std::make_shared<RecordingStatistics>();
  ScopedCoreRandom coreRandom{5};
  commands::CommandsFactory factory;

 private:
  // Builds a container over the fixture's current objects. Those registered as instances belong to
  // the fixture and can outlive the container, while the singletons are made by it, so each call
  // starts with fresh services.
  void Register() {
    container_ = std::make_unique<core::di::SceneObjectBuilder>();
    core::di::SceneObjectBuilder& c = *container_;
    // The timer is handed over ready-made, so its clock is set by hand. Doing it here also covers
    // the new timer that Restart makes.
    timer->CurrentTimeProvider = clock;
    c.RegisterInstance<app::ISaveController>(save);
    c.RegisterInstance<app::ICurrentTimeProvider>(clock);
    c.RegisterInstance<app::IRuntimeTimer>(timer);
    c.RegisterInstance(groups);
    c.RegisterInstance(itemDb);
    c.RegisterInstance(npcs);
    c.RegisterInstance(unlocks);
    c.RegisterInstance(settings);
    c.RegisterInstance(seasonDb);
    c.RegisterInstance(scenarioDb);
    c.RegisterInstance<app::IPlayerItemsModel>(items);
    c.RegisterInstance<ui::IDialogueMediator>(dialogue);
    c.RegisterInstance<progress::IRewardPopup>(popup);
    c.RegisterInstance<ui::IGuiRoot>(gui);
    c.RegisterInstance<online::StatisticsService>(statistics);
    c.RegisterSingleton<app::CurrencyModel>();
    c.RegisterSingletonAs<progress::QuestsModel, progress::IQuestsModel>();
    c.RegisterSingletonAs<progress::MessagesModel, progress::IMessagesModel>();
    c.RegisterSingleton<progress::IUnlocksModel, progress::DefaultUnlocksModel>();
    c.RegisterSingleton<progress::ILocationUpgradesModel, progress::DefaultLocationUpgradesModel>();
    // A new, empty database each time, so no packaged objects get into the tests.
    c.RegisterInstance(std::make_shared<world::InteractiveObjectsDB>());
    c.RegisterInstance<world::ICharacterControl>(heroine);
    c.RegisterInstance<app::ISceneManager>(std::make_shared<world::testing::FakeSceneManager>());
    c.RegisterSingleton<shops::IShopsManager, shops::DefaultShopsManager>();
    c.RegisterSingleton<progress::IUnlockQuestsMediator, progress::DefaultUnlockQuestsMediator>();
    c.RegisterSingleton<world::IInteractiveObjectsManager, world::InteractiveObjectsManager>();
    // Registered as a type and not as a singleton, so that quests do not share one timer.
    c.RegisterType<app::QuestTimer>();
    c.RegisterSingleton<SeasonQuestsManager>();
    c.RegisterSingleton<QuestScenarioManager>();
  }

  // Members are destroyed in reverse order: the commands and counters below go first, then the
  // container with its services, and only then the fakes and databases above that those services
  // use.
  std::unique_ptr<core::di::SceneObjectBuilder> container_;
  std::vector<std::shared_ptr<int>> doneCounts_;
  // Holds the commands that Run was given. Without it a command waiting for a tap or a timer could
  // be gone before its Done is raised.
  std::vector<std::shared_ptr<commands::ICommand>> ran_;
};

}  // namespace scenarios::testing
