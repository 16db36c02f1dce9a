// The attic in the whole game: into the attic of the current level and out to the city, a level up while
// there, the wardrobe's defaults and the order of the store's completion handlers, and all of it across a
// restart.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "attic/attic_model.h"
#include "attic/wardrobe/clothes_switcher_model.h"
#include "domain/attic/i_attic_mediator.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "game/game_run.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/purchase_processor.h"
#include "ui/gui_controls_manager.h"
#include "ui/i_hud_mediator.h"
#include "world/player_agent.h"

namespace app {
namespace {

using engine::LogLevel;
using testing::GameRun;

// The data folder and the preferences belong to the fixture, so they outlast each game run and a
// second run can start from what the first one left.
class AtticRoadTest : public ::testing::Test {
 protected:
  // A scene can be the active one while its loading is still in progress, so the tests wait for
  // the name first and for this afterwards.
  static bool Settled(GameRun& run) { return !run.Container().Resolve<ISceneManager>()->IsInLoadProcess(); }
  // Asks for the scene, then waits for its name and for the end of loading, each with a limit of
  // 3. It returns false as soon as either wait runs out.
  static bool Switch(GameRun& run, Teleport to, const std::string& spawn, const std::string& scene) {
    run.Container().Resolve<ISceneManager>()->LoadScene(to, spawn);
    return run.RunUntilScene(scene, 3.f) && run.RunUntil([&] { return Settled(run); }, 3.f);
  }

  engine::TempFolder data_;
  engine::ScopedPreferences preferences_;
};

TEST_F(AtticRoadTest, TheAtticOfTheLevelOpensHidesTheChargeButtonsLevelsUpAndLeadsBackToTheCity) {
  std::vector<std::string> storedIds;
  {
    // The block ends this run before the saved state is read and the second run is built on it.
    GameRun run(data_.Path(), "_Start");
    ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 8.f));
    ASSERT_TRUE(run.RunUntil([&] { return Settled(run); }, 3.f));

    // The completion reaches the processor first, then the wardrobe.
    auto store = run.Container().Resolve<online::IInAppPurchases>();
    auto processor = run.Container().Resolve<online::PurchaseProcessor>();
    auto wardrobe = run.Container().Resolve<attic::ClothesSwitcherModel>();
    const auto handlers = store->PurchaseProcessCompleted().Handlers();
    ASSERT_GE(handlers.size(), 2u);
    // Delegates compare by object and method, so this also needs the container to return the same
    // instances that subscribed. The size check above keeps both indexes valid.
    EXPECT_EQ(handlers[0], engine::MakeDelegate(processor.get(), &online::PurchaseProcessor::OnPurchaseProcessCompleted));
    // The wardrobe's handler has to come second, after the processor has dealt with the completed
    // purchase.
    EXPECT_EQ(handlers[1], engine::MakeDelegate(wardrobe.get(), &attic::ClothesSwitcherModel::OnAnyPurchase));
    // The fresh wardrobe wears the defaults.
    EXPECT_EQ(wardrobe->GetCurrentCostume().size(), 4u);
    EXPECT_EQ(wardrobe->GetCurrentHat().size(), 4u);
    EXPECT_TRUE(wardrobe->IsLocked("Ebrith_Costume_Gold"));

    auto attic = run.Container().Resolve<attic::IAtticMediator>();
    // The returned ids are kept in buying order, the frame at index 0 and the vase at index 1.
    // They fill the slots below and later prove the order of the storage.
    for (const char* item : {"frame_oak", "vase_blue"})
      storedIds.push_back(attic->ReceiveItemAfterBuy(item, core::DateTime(), true));
    attic->SetStorageItemIntoSlot(storedIds[0], shops::DecorType::Frame, 0);

    auto controls = run.Container().Resolve<ui::GuiControlsManager>();
    controls->SetGuiControlState(ui::GuiControlID::AtticExitButton, true);
    std::vector<std::string> active;
    // Other controls change as well during a scene switch, so only the two charge buttons are
    // noted, in the order in which they change.
    controls->ActiveUpdated() += [&](ui::GuiControlID id, bool on) {
      if (id == ui::GuiControlID::ToolChargeButton || id == ui::GuiControlID::CameraChargeButton)
        active.push_back(core::EnumToString(id) + (on ? " on" : " off"));
    };
    ASSERT_TRUE(Switch(run, Teleport::TELEPORT_ATTIC, "StartPoint", "LOC_Attic_Level0"));
    EXPECT_EQ(active, (std::vector<std::string>{"ToolChargeButton off", "CameraChargeButton off"}));
    EXPECT_EQ(attic->CurrentSlotsByDecorType(shops::DecorType::Frame).size(), 1u);

    // A level up in the attic loads the next level's room.
    auto model = run.Container().Resolve<attic::AtticModel>();
    // The test asks for no scene here: raising the level from 0 to 1 is itself what brings up the
    // next room.
    model->UpgradeToNextLevel();
    ASSERT_TRUE(run.RunUntilScene("LOC_Attic_Level1", 3.f));
    ASSERT_TRUE(run.RunUntil([&] { return Settled(run); }, 3.f));
    // The slot is filled after the level up, so the restart has to bring back items placed in both
    // rooms.
    attic->SetStorageItemIntoSlot(storedIds[1], shops::DecorType::Vase, 1);
    EXPECT_TRUE(attic->IsSomeStorageItemInSlot(shops::DecorType::Vase, 1));

    // Drops what was noted up to now, so the list below holds only the changes made by leaving.
    active.clear();
    // Stands in for a click on the exit button; the way from this event to the city is the game's
    // own.
    run.Container().Resolve<ui::IHudMediator>()->AtticExitButtonClicked().Raise();
    ASSERT_TRUE(run.RunUntilScene("LOC_City", 3.f));
    ASSERT_TRUE(run.RunUntil([&] { return Settled(run); }, 3.f));
    EXPECT_EQ(active, (std::vector<std::string>{"ToolChargeButton on", "CameraChargeButton on"}));
    auto* heroine = run.engine.GetWorld().FindComponentOfType<world::PlayerAgent>();
    const engine::Node* entrance = run.engine.GetWorld().FindNode("AtticEntrance");
    ASSERT_TRUE(heroine && entrance);
    // The heroine must stand exactly on the attic's entrance in the city, not merely somewhere in
    // the scene.
    EXPECT_EQ(heroine->GetNode().GetTransform().GetPosition(), entrance->GetTransform().GetPosition());
    // The whole game still logs the errors of subsystems not built yet; none of them is the attic's.
    for (const auto& line : run.log.Messages(LogLevel::Error))
      for (const char* attic : {"Attic", "attic", "Clothes", "Wardrobe", "Default ", "lot index", "storage"})
        EXPECT_EQ(line.find(attic), std::string::npos) << line;
    run.Quit();
  }

  // Ordered: the save keeps the storage in insertion order.
  const auto saved = nlohmann::ordered_json::parse(engine::Preferences::Current().GetString("GameState"));
  std::vector<std::string> savedOrder;
  // Walks the saved object in its stored order; a plain json object would sort the ids by key and
  // hide a wrong order.
  for (const auto& [id, record] : saved.at("StorageItems").items()) savedOrder.push_back(id);
  EXPECT_EQ(savedOrder, storedIds);

  preferences_.Reopen();
  GameRun next(data_.Path(), "_Start");
  // The first run ended in the city, so this one is expected to start there and not at the bus
  // stop.
  ASSERT_TRUE(next.RunUntil([&] { return next.ActiveScene() == "LOC_City"; }, 8.f));
  ASSERT_TRUE(next.RunUntil([&] { return Settled(next); }, 3.f));
  auto attic = next.Container().Resolve<attic::IAtticMediator>();
  std::vector<std::string> order;
  for (const auto& record : attic->CurrentStorage()) order.push_back(record->StorageId);
  // The same ids must come out of the loaded storage in buying order, not just out of the saved
  // text.
  EXPECT_EQ(order, storedIds);
  EXPECT_EQ(next.Container().Resolve<attic::AtticModel>()->Level(), 1);
  EXPECT_EQ(attic->CurrentSlotsByDecorType(shops::DecorType::Frame).at(0), storedIds[0]);
  // The room for level 1 opens directly, because the raised level was kept by the restart.
  ASSERT_TRUE(Switch(next, Teleport::TELEPORT_ATTIC, "StartPoint", "LOC_Attic_Level1"));
  EXPECT_TRUE(attic->IsSomeStorageItemInSlot(shops::DecorType::Vase, 1));
  // Four default costumes and four default hats make eight. The gold items are known to the
  // wardrobe but locked, so they do not count.
  EXPECT_EQ(next.Container().Resolve<attic::IClothesSwitcherModel>()->GetAllPurchasedClothes().size(), 8u);
  next.Quit();
}

// A server or preferences load moves another state into the one game state: the attic serves the counts of
// the loaded level and the wardrobe the loaded clothes, with the defaults the loaded state lacked.
TEST_F(AtticRoadTest, ALoadedStateBringsItsAtticLevelAndItsClothesWithTheDefaultsApplied) {
  GameRun run(data_.Path(), "_Start");
  ASSERT_TRUE(run.RunUntilScene("LOC_BusStop", 8.f));
  ASSERT_TRUE(run.RunUntil([&] { return Settled(run); }, 3.f));
  auto attic = run.Container().Resolve<attic::IAtticMediator>();
  auto wardrobe = run.Container().Resolve<attic::IClothesSwitcherModel>();
  auto saves = run.Container().Resolve<ISaveController>();
  const std::string frame = attic->ReceiveItemAfterBuy("frame_oak", core::DateTime(), true);
  // Slots count from 0, so index 2 is the third frame slot, which level 0 does not have. The call
  // leaves the slot empty and the frame stays in storage.
  attic->SetStorageItemIntoSlot(frame, shops::DecorType::Frame, 2);
  ASSERT_FALSE(attic->IsSomeStorageItemInSlot(shops::DecorType::Frame, 2)) << "level 0 has two frame slots";
  // Writes the running state to the preferences, so that the other state can be made by editing a
  // complete and valid one.
  saves->SaveGame();

  // The other state: the attic at level 1, Ebrith in her summer costume, and no other clothes known.
  auto other = nlohmann::json::parse(engine::Preferences::Current().GetString(SaveController::kGameStateKey));
  bool atticRecord = false;
  // The record's ID is matched both as a name and as a number, so the search works with either
  // stored form.
  for (auto& record : other.at("LocationUpgrades"))
    if (record.at("ID") == "UP_Attic_Attic" || record.at("ID") == 35) {
      record["Level"] = 1;
      atticRecord = true;
    }
  // Without this check a missing record would show up only later, as a wrong attic level.
  ASSERT_TRUE(atticRecord);
  other["CurrentClothesData"] = {{"Ebrith", "Ebrith_Costume_Summer"}};
  other["CurrentHatsData"] = nlohmann::json::object();
  // Only one item is left as owned, so any default found after the load must have been added by
  // the load itself.
  other["ClothesState"] = {{"Ebrith_Costume_Summer", 1}};
  engine::Preferences::Current().SetString(SaveController::kGameStateKey, other.dump());
  // Loads into the running game. The attic and wardrobe objects resolved before this call are used
  // again below and must serve the new state.
  saves->LoadStateFromPreferences();

  EXPECT_EQ(run.Container().Resolve<attic::AtticModel>()->Level(), 1);
  // The same call with the same id as before: the edit left the storage alone, so the frame is
  // still owned, and only the level has changed.
  attic->SetStorageItemIntoSlot(frame, shops::DecorType::Frame, 2);
  EXPECT_TRUE(attic->IsSomeStorageItemInSlot(shops::DecorType::Frame, 2)) << "level 1 has three frame slots";
  EXPECT_EQ(wardrobe->GetCurrentCostume().at(world::CharacterType::Ebrith), "Ebrith_Costume_Summer");
  // The loaded state named a costume for Ebrith alone, so the other heroines fall back to their
  // defaults while hers is kept.
  EXPECT_EQ(wardrobe->GetCurrentCostume().at(world::CharacterType::Tirelle), "Tirelle_Costume_Default");
  EXPECT_EQ(wardrobe->GetCurrentHat().at(world::CharacterType::Ebrith), "Ebrith_Hat_Default");
  // The hats were loaded as an empty object, so all four of these come from the defaults.
  EXPECT_EQ(wardrobe->GetCurrentHat().size(), 4u);
  EXPECT_TRUE(wardrobe->IsPurchased("Ebrith_Costume_Summer"));
  EXPECT_TRUE(wardrobe->IsPurchased("Idrel_Hat_Default"));
  EXPECT_TRUE(wardrobe->IsLocked("Olvane_Hat_Gold"));
  // Owning Ebrith's summer costume gives no other heroine hers, and the defaults do not include
  // it.
  EXPECT_FALSE(wardrobe->IsPurchased("Olvane_Costume_Summer"));
  run.Quit();
}

}  // namespace
}  // namespace app
