// The attic level over the location upgrades: the slot collection of each level, the level-change events,
// what a loaded state changes, and the attic scene's reload on a level change.

#include "attic/attic_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/definitions/unlocks_db.h"
#include "app/fake_save_controller.h"
#include "app/time/time_fixture.h"
#include "attic/attic_manager.h"
#include "attic/attic_mediator.h"
#include "core/di/container.h"
#include "core/di/scene_object_builder.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "progress/default_location_upgrades_model.h"
#include "world/fake_scene_manager.h"
#include "../engine/recorder.h"

namespace attic {
namespace {

using progress::LocationUpgradeID;
using shops::DecorType;

// The packaged slot counts and upgrades, the default location-upgrade model and the model built over them.
struct AtticModelFixture {
  // A null argument selects the packaged definitions; a test passes its own table to leave data
  // out. The mediator is registered before the model is injected and the journal is attached last,
  // so nothing raised during start-up is recorded. The fixture must not be copied or moved,
  // because the handlers capture this and the model holds the address of container.
  explicit AtticModelFixture(std::shared_ptr<app::UnlocksDB> unlocks = nullptr,
                             std::shared_ptr<app::AtticSlotCountDB> counts = nullptr) {
    upgrades->SaveController = save;
    upgrades->UnlocksDb = unlocks ? std::move(unlocks) : app::DefinitionAsset::Load<app::UnlocksDB>("Definitions/UnlocksDB");
    model->SaveController = save;
    model->AtticSlotCountDb =
        counts ? std::move(counts) : app::DefinitionAsset::Load<app::AtticSlotCountDB>("Definitions/AtticSlotCountDB");
    model->LocationUpgradesModel = upgrades;
    // Not owned, as the game's container is not: the container holds the mediator that holds the model.
    model->Container = std::shared_ptr<core::di::Container>(std::shared_ptr<void>(), &container);
    // The model is given no pointer to the mediator; the container is its way to the one it hands
    // a loaded state to.
    container.RegisterInstance<IAtticMediator>(mediator);
    model->OnInjected();
    // Lets the mediator fall back on the model's own slots and storage until something is handed
    // over.
    mediator->AtticModel = model;
    mediator->OnInjected();
    // Reads the level inside the handler, so "level changed 1" also proves that the new level is
    // already visible when the event is raised.
    model->LevelChanged() += [this] { journal.push_back("level changed " + std::to_string(model->Level())); };
    model->UpgradeFinished() += [this] { journal.push_back("upgrade finished"); };
  }
  // Returns the live record, so a test can set level and state directly; doing so raises no event
  // and rebuilds nothing.
  std::shared_ptr<progress::LocationUpgradesState> AtticRecord() { return upgrades->Record(LocationUpgradeID::UP_Attic_Attic); }
  // Empties the journal as it returns it, so each check sees only the events since the previous
  // one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  // Members are built before the constructor body runs, so the asset root is in place when the
  // body loads the definitions.
  engine::ScopedResourceRoot resources{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<progress::DefaultLocationUpgradesModel> upgrades = std::make_shared<progress::DefaultLocationUpgradesModel>();
  core::di::Container container;
  std::shared_ptr<AtticMediator> mediator = std::make_shared<AtticMediator>();
  std::shared_ptr<AtticModel> model = std::make_shared<AtticModel>();
  std::vector<std::string> journal;
};

TEST(AtticModelTest, AFreshGameIsAtLevelZeroWithItsCountsAndAnEmptyStorageHandedToTheMediator) {
  engine::LogCapture log;
  AtticModelFixture f;
  EXPECT_EQ(f.model->Level(), 0);
  EXPECT_EQ(f.model->AtticSlots()->GetSlotCountForType(DecorType::Frame), 2);
  EXPECT_EQ(f.model->AtticSlots()->GetSlotCountForType(DecorType::Vase), 1);
  EXPECT_TRUE(f.model->Storage()->StorageItems().empty());
  // Nothing was handed over yet, so the mediator holds the model's own.
  EXPECT_EQ(f.mediator->Slots(), f.model->AtticSlots());
  EXPECT_EQ(f.mediator->Storage(), f.model->Storage());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(AtticModelTest, ALevelUpRebuildsTheCollectionThenRaisesBothEventsOnlyWhenTheLevelCanRise) {
  struct Case {
    const char* what;
    int level;
    progress::LocationUpgradeState state;
    std::vector<std::string> journal;
    int framesAfter;
  };
  // The packaged frame counts behind these rows are 2 at level 0, 3 at level 1 and 5 at level 3.
  // An upgrade has to be Ready and below the last level to go through; otherwise the count stays
  // that of the starting level.
  const std::vector<Case> cases = {
      {"level 0", 0, progress::LocationUpgradeState::Ready, {"level changed 1", "upgrade finished"}, 3},
      {"level 2", 2, progress::LocationUpgradeState::Ready, {"level changed 3", "upgrade finished"}, 5},
      {"last level", 3, progress::LocationUpgradeState::Ready, {}, 5},
      {"in progress", 0, progress::LocationUpgradeState::InProgress, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AtticModelFixture f;
    f.AtticRecord()->Level = c.level;
    f.AtticRecord()->LocationUpgradeState = c.state;
    // The record was edited behind the model's back, so the collection must be rebuilt for that
    // level first. Without this the last-level row would still show 2 frames instead of 5.
    f.model->ReloadSlotCollection();
    const auto before = f.model->AtticSlots();
    f.model->UpgradeToNextLevel();
    EXPECT_EQ(f.Take(), c.journal);
    EXPECT_EQ(f.model->AtticSlots()->GetSlotCountForType(DecorType::Frame), c.framesAfter);
    if (c.journal.empty()) {
      // Compares pointers: a refused upgrade must keep the very same collection, not build an
      // equal one.
      EXPECT_EQ(f.model->AtticSlots(), before);
    }
  }
}

TEST(AtticModelTest, OtherUpgradesLeaveTheAtticAloneAndTheOldCollectionKeepsItsCounts) {
  AtticModelFixture f;
  // Holding the shared pointer keeps the level 0 collection alive after the model replaces it.
  const auto levelZero = f.model->AtticSlots();
  f.upgrades->ForceIncreaseLocationUpgrade(LocationUpgradeID::UP_City_SquareFontain);
  EXPECT_TRUE(f.Take().empty());
  f.model->UpgradeToNextLevel();
  // A level change builds a new collection and leaves the old one at 2 frames, so whoever holds
  // the old one has to be handed the new one.
  EXPECT_EQ(levelZero->GetSlotCountForType(DecorType::Frame), 2);
  EXPECT_EQ(f.model->AtticSlots()->GetSlotCountForType(DecorType::Frame), 3);
}

TEST(AtticModelTest, EntriesBeyondALowerLevelsCountStayListedAndNewPlacementsThereAreRefused) {
  AtticModelFixture f;
  // Level 1 has 3 frame slots, so the loop below can fill indexes 0 to 2.
  f.model->UpgradeToNextLevel();
  f.mediator->SetAtticData(false, f.model->AtticSlots(), f.model->Storage());
  std::vector<std::string> ids;
  for (int slot = 0; slot < 3; ++slot) {
    ids.push_back(f.mediator->ReceiveItemAfterBuy("frame_oak", core::DateTime(), true));
    f.mediator->SetStorageItemIntoSlot(ids.back(), DecorType::Frame, slot);
  }
  // Back to level 0 with 2 frame slots, which puts the item at index 2 beyond the count. A
  // decrease raises the same pair of events as an increase.
  f.upgrades->ForceDecreaseLocationUpgrade(LocationUpgradeID::UP_Attic_Attic);
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"level changed 1", "upgrade finished", "level changed 0", "upgrade finished"}));
  f.mediator->SetAtticData(false, f.model->AtticSlots(), f.model->Storage());
  // The entries live in the game state, not in the collection, so all 3 survive the rebuild.
  EXPECT_EQ(f.mediator->CurrentSlotsByDecorType(DecorType::Frame).size(), 3u);
  // Removal works beyond the count, but the placement that follows is refused because index 2 is
  // not below 2. Without the removal the old entry would hide that refusal.
  f.mediator->RemoveItemFromSlot(DecorType::Frame, 2);
  f.mediator->SetStorageItemIntoSlot(ids[2], DecorType::Frame, 2);
  EXPECT_FALSE(f.mediator->IsSomeStorageItemInSlot(DecorType::Frame, 2));
}

TEST(AtticModelTest, MissingDesignDataGivesLevelZeroOrNoSlotsWithOneErrorEach) {
  {
    engine::LogCapture log;
    AtticModelFixture f(std::make_shared<app::UnlocksDB>());
    EXPECT_EQ(f.model->Level(), 0);
    // The second read checks that the error is logged once and not again on each read.
    EXPECT_EQ(f.model->Level(), 0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"[Attic] No attic upgrade record; level 0"});
  }
  {
    engine::LogCapture log;
    // This table has a row for level 0 only, so the rise to level 1 finds no counts: the new
    // collection reports the level once and offers no slots.
    auto onlyLevelZero = app::DefinitionAsset::FromJson<app::AtticSlotCountDB>(
        R"({"_slotCountsForLevels": [{"Level": 0, "CountsForTypes": [{"Type": 0, "SlotCount": 2}]}]})", "counts");
    AtticModelFixture f(nullptr, onlyLevelZero);
    f.model->UpgradeToNextLevel();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"introduced data is null in AtticSlots (level 1)"});
    EXPECT_EQ(f.model->AtticSlots()->GetSlotCountForType(DecorType::Frame), 0);
  }
}

TEST(AtticModelTest, ALoadedStateRebuildsTheCollectionAndHandsItOverRaisingOnlyForANewLevel) {
  AtticModelFixture f;
  const auto storage = f.model->Storage();
  int handOvers = 0;
  f.mediator->OnAtticDataChanged() += [&] { ++handOvers; };

  // Replacing the state without changing it still hands the collection over, but raises no level
  // event.
  f.save->StateReplaced().Raise();
  EXPECT_TRUE(f.Take().empty());
  EXPECT_EQ(handOvers, 1);

  app::GameState loaded;
  // A copy, because the old state shares the original record and raising its level would change
  // both.
  auto record = std::make_shared<progress::LocationUpgradesState>(*f.AtticRecord());
  record->Level = 1;
  loaded.LocationUpgrades.push_back(record);
  // Index 2 is within the count only from level 1 on, where there are 3 frame slots.
  loaded.SlotItems[DecorType::Frame][2] = "frame.two";
  // The new state must be in place before the event is raised, since the model rereads it then.
  f.save->state = std::move(loaded);
  f.save->StateReplaced().Raise();
  EXPECT_EQ(f.Take(), (std::vector<std::string>{"level changed 1", "upgrade finished"}));
  EXPECT_EQ(handOvers, 2);
  // The storage object outlives the load, while the slot collection is rebuilt for the loaded
  // level.
  EXPECT_EQ(f.model->Storage(), storage);
  EXPECT_EQ(f.mediator->Slots(), f.model->AtticSlots());
  EXPECT_EQ(f.mediator->Slots()->GetSlotCountForType(DecorType::Frame), 3);
  EXPECT_TRUE(f.mediator->IsSomeStorageItemInSlot(DecorType::Frame, 2));
}

TEST(AtticManagerTest, ALevelUpReloadsTheAtticOnlyWhileThePlayerIsThereAndGradesAlwaysReload) {
  AtticModelFixture f;
  engine::testing::EngineFixture game;
  core::di::SceneObjectBuilder builder;
  auto scenes = std::make_shared<world::testing::FakeSceneManager>();
  // Registered before the node exists, so the manager can get its model and scene manager when it
  // is added.
  builder.RegisterInstance(f.model);
  builder.RegisterInstance<app::ISceneManager>(scenes);
  engine::Node* node = game.world.CreateNode("AtticManager");
  AtticManager* manager = node->AddComponent<AtticManager>();
  // The fixture's journal is one subscriber and the manager is the other.
  EXPECT_EQ(f.model->UpgradeFinished().Count(), 2u);

  scenes->current = app::Teleport::TELEPORT_CITY;
  f.model->UpgradeToNextLevel();
  EXPECT_TRUE(scenes->loads.empty());
  scenes->current = app::Teleport::TELEPORT_ATTIC;
  // This rise from level 1 to 2 happens in the attic and gives the single load; the one made in
  // the city gave none.
  f.model->UpgradeToNextLevel();
  using Load = std::pair<app::Teleport, std::string>;
  EXPECT_EQ(scenes->loads, (std::vector<Load>{{app::Teleport::TELEPORT_ATTIC, "StartPoint"}}));
  scenes->current = app::Teleport::TELEPORT_CITY;
  // These reload even though the player is in the city: 1 load before plus 3 here makes 4. The
  // level ends at 2, where it began.
  manager->GradeUp();
  manager->GradeDown();
  manager->Grade0();
  EXPECT_EQ(scenes->loads.size(), 4u);
  EXPECT_EQ(f.model->Level(), 2);

  // Destroying the node must drop the manager's subscription. The level can still rise from 2 to 3
  // afterwards, so the unchanged load count shows that the manager no longer reacts.
  engine::DestroyImmediate(node);
  EXPECT_EQ(f.model->UpgradeFinished().Count(), 1u);
  scenes->current = app::Teleport::TELEPORT_ATTIC;
  f.model->UpgradeToNextLevel();
  EXPECT_EQ(scenes->loads.size(), 4u);
}

}  // namespace
}  // namespace attic
