// Resuming a saved season quest at its waiting command: the seventeen commands made and injected through
// the container, then the wait executed against a quest log of fifty quests. The reference is the wait
// alone, wired by hand: the difference is what rebuilding the chain costs.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/definitions/npc_db.h"
#include "app/definitions/project_settings_db.h"
#include "app/definitions/season_quests_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/limited_item_collection.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/time/quest_timer.h"
#include "bench/bench_inventory.h"
#include "app/time/runtime_timer.h"
#include "core/di/scene_object_builder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "online/statistics/statistics_service.h"
#include "progress/default_location_upgrades_model.h"
#include "progress/messages_model.h"
#include "progress/quests_model.h"
#include "progress/default_unlocks_model.h"
#include "progress/i_reward_popup.h"
#include "scenarios/commands/waiting_for_cooldown_quest_command.h"
#include "scenarios/season_quest_chain.h"
#include "scenarios/season_quests_manager.h"
#include "tests/app/fake_save_controller.h"
#include "tests/app/time/time_fixture.h"
#include "ui/i_dialogue_mediator.h"
#include "world/interactive_objects_manager.h"

namespace {

// Builds one complete game state per benchmark run, outside the timed loop, and shares it with
// both measurements. The constructor first registers the services, then fills the quest log, then
// stores the season quest in the save, and only then resolves the manager. The same quest, quest
// log, timer and clock objects are reachable through the container and as fields, so the chain and
// the hand-wired wait work on identical data. Each iteration must undo its wait, because nothing
// is rebuilt between iterations.
struct Game {
  Game() {
    auto& c = container;
    // The timer and the hand-wired command read the same clock, so they cannot disagree about the
    // time.
    timer->CurrentTimeProvider = clock;
    c.RegisterInstance<app::ISaveController>(save);
    c.RegisterInstance<app::ICurrentTimeProvider>(clock);
    c.RegisterInstance<app::IRuntimeTimer>(timer);
    c.RegisterInstance(std::make_shared<app::CollectableGroupsDB>());
    c.RegisterInstance(std::make_shared<app::ItemDB>());
    c.RegisterInstance(std::make_shared<app::NpcDB>());
    c.RegisterInstance(std::make_shared<app::UnlocksDB>());
    c.RegisterInstance(std::make_shared<app::ProjectSettingsDB>());
    auto seasons = std::make_shared<app::SeasonQuestsDB>();
    seasons->TimeRewardCoupleTable = {{60, 250}};
    c.RegisterInstance(seasons);
    c.RegisterInstance<app::IPlayerItemsModel>(std::make_shared<bench::BenchInventory>());
    // A typed null pointer gives the interface an entry in the container without an object behind
    // it, so no code run here may call through it. The same holds for the other null registrations
    // below.
    c.RegisterInstance(std::shared_ptr<ui::IDialogueMediator>());
    c.RegisterInstance(std::shared_ptr<progress::IRewardPopup>());
    c.RegisterSingleton<online::StatisticsService>();
    c.RegisterSingleton<app::CurrencyModel>();
    // The implementation is named first and the interface second here, the reverse of the
    // two-argument RegisterSingleton calls below.
    c.RegisterSingletonAs<progress::QuestsModel, progress::IQuestsModel>();
    c.RegisterSingletonAs<progress::MessagesModel, progress::IMessagesModel>();
    c.RegisterSingleton<progress::IUnlocksModel, progress::DefaultUnlocksModel>();
    c.RegisterSingleton<progress::ILocationUpgradesModel, progress::DefaultLocationUpgradesModel>();
    // The tappable objects' collaborators play no part in a resumed wait.
    c.RegisterInstance(std::make_shared<world::InteractiveObjectsDB>());
    c.RegisterInstance(std::shared_ptr<world::ICharacterControl>());
    c.RegisterInstance(std::shared_ptr<app::ISceneManager>());
    c.RegisterInstance(std::shared_ptr<ui::IGuiRoot>());
    c.RegisterInstance(std::shared_ptr<shops::IShopsManager>());
    c.RegisterInstance(std::shared_ptr<progress::IUnlockQuestsMediator>());
    c.RegisterSingleton<world::IInteractiveObjectsManager, world::InteractiveObjectsManager>();
    c.RegisterType<app::QuestTimer>();
    c.RegisterSingleton<scenarios::SeasonQuestsManager>();

    quests = c.Resolve<progress::IQuestsModel>();
    // Ids quest_0 to quest_48 make 49 text quests; the cooldown quest added after the loop is the
    // fiftieth and last.
    for (int i = 0; i < 49; ++i)
      quests->AddNewTextQuest("quest_" + std::to_string(i), "t", "d", world::InteractiveObjectID::NPC_City_Guide,
                              false);
    auto wait = std::make_shared<progress::CooldownParam>();
    wait->SecondsToUnlock = 600;
    // The id "sq" ties three places together: this log entry, the saved quest's Id and the
    // argument of the hand-wired command. Change them together.
    quests->AddNewCooldownQuest("sq", "t", "d", world::InteractiveObjectID::NPC_BusStop_Girls, wait, false);
    quest->Id = "sq";
    quest->InteractiveObjectID = world::InteractiveObjectID::NPC_BusStop_Girls;
    quest->Dialog = {"ask"};
    quest->FinalDialog = {"thanks"};
    // State is the zero-based index of the command to resume at, so 10 is the eleventh of the
    // seventeen and matches Commands()[10] in the benchmark.
    quest->State = 10;
    // The save holds the same object as the field, not a copy, so a change made through either is
    // seen by both.
    save->state.SeasonQuestState.CurrentSeasonQuest = quest;
    // The result is dropped: the call is there to have the manager exist before timing starts,
    // with the quest log and the save already filled.
    c.Resolve<scenarios::SeasonQuestsManager>();
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  engine::LogCapture quiet;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  core::di::SceneObjectBuilder container;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock =
      std::make_shared<app::testing::SteppedClock>(core::DateTime(2026, 5, 1, 10, 0, 0, core::DateTimeKind::Utc));
  std::shared_ptr<app::RuntimeTimer> timer = std::make_shared<app::RuntimeTimer>();
  // Null until the constructor resolves it from the container.
  std::shared_ptr<progress::IQuestsModel> quests;
  std::shared_ptr<scenarios::SeasonQuest> quest = std::make_shared<scenarios::SeasonQuest>();
};

void BM_ResumeSeasonQuestAtItsWait(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    auto chain = std::make_shared<scenarios::SeasonQuestChain>(game.quest);
    // Both the rebuilding and the wait's execution happen inside this call, since the loop calls
    // nothing else before the undo.
    chain->Initialize();
    // The next resume must find the quest log and the timer as this one did.
    chain->Commands()[10]->Undo();
    benchmark::DoNotOptimize(chain);
  }
}
BENCHMARK(BM_ResumeSeasonQuestAtItsWait)->Unit(benchmark::kMicrosecond);

// Execute and Undo are both timed here as in the chain's loop, so their cost drops out when the
// two results are subtracted.
void BM_WaitAloneWiredByHand(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    auto wait = std::make_shared<scenarios::commands::WaitingForCooldownQuestCommand>("sq");
    // These three assignments replace the container's injection and must come before Execute.
    wait->QuestyModel = game.quests;
    wait->RuntimeTimer = game.timer;
    wait->CurrentTimeProvider = game.clock;
    wait->Execute();
    wait->Undo();
    benchmark::DoNotOptimize(wait);
  }
}
BENCHMARK(BM_WaitAloneWiredByHand)->Unit(benchmark::kMicrosecond);

}  // namespace
