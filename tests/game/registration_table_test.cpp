// The registration table over the packaged start scene: what it resolves and under which keys.

#include "game/registration_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/items/collectable_groups_db.h"
#include "app/models/collections_model.h"
#include "app/models/currency_model.h"
#include "app/models/inventory_incresable.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "app/time/quest_timer.h"
#include "attic/attic_model.h"
#include "attic/wardrobe/character_change_mediator.h"
#include "attic/wardrobe/clothes_switcher_model.h"
#include "collecting/charge_tools_model.h"
#include "collecting/collectable_info/collectable_info_mediator.h"
#include "collecting/encyclopedia/encyclopedia_mediator.h"
#include "progress/i_season_consumables_model.h"
#include "progress/messages_model.h"
#include "progress/achievements/achievement_mediator.h"
#include "progress/reward/reward_mediator.h"
#include "shops/shop_slots_open_controller.h"
#include "shops/shop_slots_setup_controller.h"
#include "shops/shop_wares_availability_controller.h"
#include "shops/shops_manager.h"
#include "shops/shops_model.h"
#include "shops/shops_slots_model.h"
#include "shops/trade_model.h"
#include "core/di/container_exception.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/render/camera.h"
#include "engine/temp_folder.h"
#include "engine/type_name.h"
#include "collecting/collectables/collectables_manager.h"
#include "collecting/magic/magic_mediator.h"
#include "collecting/magic/spell_factory.h"
#include "engine/log.h"
#include "game/game_run.h"
#include "game/still_to_come.h"
#include "domain/ui/recording_allert_helper.h"
#include "online/statistics/currency_soft_stats_gatherer.h"
#include "online/statistics/items_stats_gatherer.h"
#include "online/statistics/statistics_service.h"
#include "online/tasks/i_task_manager.h"
#include "ui/alerts/allert_helper.h"
#include "ui/alerts/warning_mediator.h"
#include "ui/dialogues/dialogue_mediator.h"
#include "ui/dialogues/tool_tip_mediator.h"
#include "ui/fader_mediator.h"
#include "ui/gui_panel.h"
#include "ui/gui_root.h"
#include "ui/inventory/inventory_mediator.h"
#include "ui/loader_mediator.h"
#include "ui/mentor/mentor_mediator.h"
#include "ui/phone/mobile_mediator.h"
#include "world/camera_bounds.h"
#include "world/camera_scroll_controller.h"
#include "world/camera_zoom_controller.h"
#include "world/map/map_mediator.h"
#include "world/character_control.h"
#include "world/day_light_controller.h"
#include "world/game_input_mediator.h"
#include "world/input_3d_caster.h"
#include "world/nature_controller.h"
#include "world/video_camera.h"
#include "world/wind_setup_cs.h"
#include "engine/render/shader.h"

namespace app {
namespace {

using engine::LogLevel;


// Checks the container that the registration table fills, mostly the one inside a run of the
// packaged start scene; the two tests of objects that hold each other fill fresh containers from
// the same run's assets. Most checks resolve an object twice, by class and by port or window name,
// and compare addresses, so a second instance behind an interface fails the test. The run's log is
// a second source of evidence, since the start writes what it cannot resolve there. Every test
// gets its own run, already one frame old, so changes made through the container do not carry
// over.
class RegistrationTableTest : public ::testing::Test {
 protected:
  // A scene load takes effect at the next frame.
  RegistrationTableTest() { run_.Step(); }

  // Members are built in the order written and destroyed in reverse. The folder has to come first
  // because the run takes its path, and it is removed only after the run has ended.
  engine::TempFolder data_;
  // Stands between the folder and the run so that the preferences scope opens before the game
  // starts and closes after the game is gone.
  engine::ScopedPreferences preferences_;
  testing::GameRun run_{data_.Path(), "_Start"};
};

// Resolution failures at the start show up as error lines in the log, so the test reads them
// there. Error lines with another beginning do not count here.
TEST_F(RegistrationTableTest, TheStartResolvesEverything) {
  std::vector<std::string> unresolved;
  for (const auto& message : run_.log.Messages(LogLevel::Error))
    if (message.starts_with("Can't resolve")) unresolved.push_back(message);
  // Comparing with an empty list, instead of checking a count, makes a failure print the messages
  // themselves.
  EXPECT_EQ(unresolved, std::vector<std::string>{});
}

// Walks the whole table and sorts each key into one of three outcomes: it resolves, its scene
// object is absent, or it fails. An empty result counts as a failure just like an exception, and
// the walk goes on after each, so one run reports all the bad keys together.
TEST_F(RegistrationTableTest, EveryRegisteredKeyResolvesAndOnlyTheCollaboratorsStillToComeAreMissing) {
  core::di::Container& container = run_.Container();
  std::vector<std::string> failures;
  std::vector<std::string> elsewhere;
  const auto keys = container.RegisteredKeys();
  // Guards the loop below, which would pass without checking anything if the table were empty. The
  // number is a floor and not the expected size: 50 keys fail, 51 pass.
  ASSERT_GT(keys.size(), 50u);
  for (const auto& key : keys) {
    // The key's name is optional, and several keys can share a type. A named key is therefore
    // reported with its name in quotes after the type, an unnamed one with the type alone.
    const std::string name = engine::TypeName(key.Type()) + (key.Name() ? " \"" + *key.Name() + "\"" : "");
    try {
      if (!container.Resolve(key.Type(), key.Name())) failures.push_back(name + " resolves to nothing");
    } catch (const core::di::SceneObjectMissing&) {
      // Handlers are tried in order, so this exception is caught before the general one. Caught
      // there, the absences that the last check expects would be reported as failures.
      elsewhere.push_back(name);
    } catch (const std::exception& e) {
      failures.push_back(name + ": " + e.what());
    }
  }
  // Also what the start itself resolved before.
  for (const auto& message : run_.log.Messages(LogLevel::Error)) {
    // Lines about collaborators that are known to be absent are let through; any other resolution
    // error joins the failures of the walk.
    if (message.starts_with("Can't resolve") && !testing::IsStillToCome(message)) failures.push_back(message);
  }
  // The failures come from two sources in two orders; sorting gives a listing that does not depend
  // on registration order.
  std::sort(failures.begin(), failures.end());
  EXPECT_EQ(failures, std::vector<std::string>{});
  // Scene objects of the attic's touch camera and points of interest and a location's lighting switch are
  // found only once such a scene is loaded.
  std::sort(elsewhere.begin(), elsewhere.end());
  // The match is exact in both directions: a sixth absent object fails the test, and so does one
  // of these five once it starts to resolve here. The expected names are in alphabetical order to
  // fit the sorted list.
  EXPECT_EQ(elsewhere, (std::vector<std::string>{"attic::PointOfInterestController", "world::CameraBounds", "world::CameraScrollController",
                                                 "world::CameraZoomController", "world::LightmapSwitcher"}));
}

// The trade model and the charge tools hold each other (each listens to or asks the other): whichever a fresh
// container builds first, each ends up holding the other's one instance.
TEST_F(RegistrationTableTest, TheTradeModelAndTheChargeToolsResolveInEitherOrder) {
  // Each round needs its own container, because shared objects built in the first round would be
  // handed out again in the second and the order would no longer matter.
  for (bool tradeFirst : {true, false}) {
    SCOPED_TRACE(tradeFirst ? "trade model first" : "charge tools first");
    core::di::Container container;
    // The assets come from the running game's root, so the fixture's run is needed even though its
    // container is not used here.
    RegistrationTable::Register(container, run_.Root()->Assets());
    std::shared_ptr<shops::TradeModel> trade;
    std::shared_ptr<collecting::ChargeToolsModel> tools;
    // With the flag true the order is trade, tools; with false this line is skipped and the order
    // is tools, trade. In both rounds the second call should return the object that was built, or
    // completed, while the first was being resolved.
    if (tradeFirst) trade = container.Resolve<shops::TradeModel>();
    tools = container.Resolve<collecting::ChargeToolsModel>();
    if (!tradeFirst) trade = container.Resolve<shops::TradeModel>();
    // The checks below read fields through both pointers, so a null has to end the test here.
    ASSERT_NE(trade, nullptr);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(trade->ChargeToolsModel.get(), tools.get());
    // The upcast matters for the comparison: a base part can lie at another address than the whole
    // object, so the class pointer is converted to the port's type before the raw addresses are
    // compared. The same cast is used for this reason throughout the tests.
    EXPECT_EQ(tools->TradeModel.get(), static_cast<shops::ITradeModel*>(trade.get()));
    EXPECT_EQ(container.Resolve<shops::ITradeModel>().get(), static_cast<shops::ITradeModel*>(trade.get()));
    // A dependency outside the pair must be the container's shared one too, not a private copy
    // made while the cycle was being closed.
    EXPECT_EQ(trade->SeasonConsumablesModel.get(), container.Resolve<progress::ISeasonConsumablesModel>().get());
    // The shops model and the slots model are checked in the same containers, so the rule of one
    // object for class and port is tested after either build order.
    auto shops = container.Resolve<shops::ShopsModel>();
    EXPECT_EQ(container.Resolve<shops::IShopsModel>().get(), static_cast<shops::IShopsModel*>(shops.get()));
    auto slots = container.Resolve<shops::ShopsSlotsModel>();
    EXPECT_EQ(container.Resolve<shops::IShopsSlotsModel>().get(), static_cast<shops::IShopsSlotsModel*>(slots.get()));
  }
}

// The shops manager and its three booth visitors hold each other: whichever of the four a fresh container
// builds first, each holds the others' one instances, and the port is the manager itself.
TEST_F(RegistrationTableTest, TheShopsManagerAndItsVisitorsResolveInEveryOrder) {
  using Four = std::vector<int>;
  // Has to start in ascending order: the permutation step moves to the next larger arrangement and
  // returns false after the last, so a later start would skip some. From 0,1,2,3 the next is
  // 0,1,3,2 and the last is 3,2,1,0, which makes 24 orders.
  Four order{0, 1, 2, 3};
  do {
    // Adds the current order to each failure message, since the same checks run for every order.
    SCOPED_TRACE(::testing::PrintToString(order));
    core::di::Container container;
    RegistrationTable::Register(container, run_.Root()->Assets());
    std::shared_ptr<shops::ShopsManager> manager;
    std::shared_ptr<shops::ShopWaresAvailabilityController> wares;
    std::shared_ptr<shops::ShopSlotsSetupController> setup;
    std::shared_ptr<shops::ShopSlotsOpenController> open;
    // Each number occurs once in the order, so each of the four pointers is set exactly once, at
    // the position its number has in the permutation.
    for (int which : order) {
      if (which == 0) manager = container.Resolve<shops::ShopsManager>();
      if (which == 1) wares = container.Resolve<shops::ShopWaresAvailabilityController>();
      if (which == 2) setup = container.Resolve<shops::ShopSlotsSetupController>();
      if (which == 3) open = container.Resolve<shops::ShopSlotsOpenController>();
    }
    // One check for all four, as the lines below dereference them. A null ends the whole test, so
    // the remaining orders are not tried.
    ASSERT_TRUE(manager && wares && setup && open);
    EXPECT_EQ(container.Resolve<shops::IShopsManager>().get(), static_cast<shops::IShopsManager*>(manager.get()));
    // The manager must hold all three visitors that the container hands out. In the other
    // direction the checks follow single links: the wares visitor back to the manager, the setup
    // and open visitors to the wares visitor.
    EXPECT_EQ(manager->ShopWaresAvailabilityController, wares);
    EXPECT_EQ(manager->ShopSlotsSetupController, setup);
    EXPECT_EQ(manager->ShopSlotsOpenController, open);
    EXPECT_EQ(wares->ShopsManager, manager);
    EXPECT_EQ(setup->ShopWaresAvailabilityController, wares);
    EXPECT_EQ(open->ShopWaresAvailabilityController, wares);
  } while (std::next_permutation(order.begin(), order.end()));
}

// Callers that ask for a port and callers that ask for the class must share state. With two
// objects, a change made through one would not be seen through the other; for example a message
// added by a script would be absent from the phone.
TEST_F(RegistrationTableTest, AnInterfaceAndItsClassGiveTheOneObject) {
  core::di::Container& container = run_.Container();
  auto character = container.Resolve<world::CharacterControl>();
  EXPECT_EQ(container.Resolve<world::ICharacterControl>().get(), static_cast<world::ICharacterControl*>(character.get()));
  auto wardrobe = container.Resolve<attic::ClothesSwitcherModel>();
  EXPECT_EQ(container.Resolve<attic::IClothesSwitcherModel>().get(),
            static_cast<attic::IClothesSwitcherModel*>(wardrobe.get()));
  // The scripts' dialogue lines go to the one dialogue window.
  auto dialogue = container.Resolve<ui::DialogueMediator>();
  EXPECT_EQ(container.Resolve<ui::IDialogueMediator>().get(), static_cast<ui::IDialogueMediator*>(dialogue.get()));
  // The scripts' messages are the ones the phone lists.
  auto messages = container.Resolve<progress::MessagesModel>();
  EXPECT_EQ(container.Resolve<progress::IMessagesModel>().get(),
            static_cast<progress::IMessagesModel*>(messages.get()));
  // Every reward is shown by the one popup, which is also the window Reward.
  auto popup = container.Resolve<progress::RewardMediator>();
  EXPECT_EQ(container.Resolve<progress::IRewardPopup>().get(), static_cast<progress::IRewardPopup*>(popup.get()));
  // All windows share one panel interface, so the name selects the window. The popup is thus
  // reachable under three keys: its class, its reward port and this name.
  EXPECT_EQ(container.Resolve<ui::IGuiPanel>("Reward").get(), static_cast<ui::IGuiPanel*>(popup.get()));
  // The HUD's notice, the phone and the scenarios open the one achievements window.
  auto achievements = container.Resolve<progress::AchievementMediator>();
  EXPECT_EQ(container.Resolve<progress::IAchievementMediator>().get(),
            static_cast<progress::IAchievementMediator*>(achievements.get()));
  // The achievements window follows the same pattern: class, port and window name lead to one
  // address.
  EXPECT_EQ(container.Resolve<ui::IGuiPanel>("Achievement").get(), static_cast<ui::IGuiPanel*>(achievements.get()));
}

// Follows one card through its detour: the inventory is full, the card is held as pending, space
// is bought, and the card arrives without being collected again. The order of the steps matters,
// because each one sets up the state the next relies on.
TEST_F(RegistrationTableTest, ACardWaitingForSpaceGoesInOnceSpaceIsBought) {
  core::di::Container& container = run_.Container();
  auto items = container.Resolve<IPlayerItemsModel>();
  auto pending = container.Resolve<PermomentCollectModel>();
  auto character = container.Resolve<world::CharacterControl>();
  // Takes the first familiar of the database instead of a fixed name; with an empty list the
  // checked access throws and the test fails here.
  const CollectibleGroup* familiar = container.Resolve<CollectableGroupsDB>()->Familiars().at(0);
  ILimitedItemCollection& inventory = items->Inventory();
  // A recording alert in place of the dialog: the test presses its buy button.
  auto alerts = std::make_shared<ui::testing::RecordingAllertHelper>();
  // Has to be replaced before the card is collected, because that call is what offers the purchase
  // and hands over the buy action.
  character->AllertHelper = alerts;
  // Sets the capacity to the number of stacks already held, so no slot is free whatever the start
  // gave the player. With 7 stacks, for instance, the capacity becomes 7.
  inventory.Capacity(inventory.StacksCount());
  character->CollectFamiliar(familiar->Name, 1);
  ASSERT_TRUE(pending->IsActivatePermoment());
  const std::string& item = familiar->ItemsId.at(0);
  // Zero here proves two things: the card did not slip into the full inventory, and the player had
  // none before, so the 1 checked at the end comes from the purchase.
  EXPECT_EQ(inventory.GetQuantity(item), 0);

  auto wallet = container.Resolve<CurrencyModel>();
  // Adds the exact price of the extension in hard currency, so the purchase can be paid whatever
  // balance the player starts with.
  wallet->GainCurrency(container.Resolve<InventoryIncresable>()->GetIncreaseInventoryPrice(), CurrencyType::Hard);
  // The buy action was stored when the alert was requested. It is checked before it is called,
  // which also proves that the full inventory led to an offer.
  ASSERT_TRUE(alerts->buy);
  alerts->buy();
  // Exactly one: the pending card is handed over once. The next check makes sure it no longer
  // waits, as otherwise it could be given again.
  EXPECT_EQ(inventory.GetQuantity(item), 1);
  EXPECT_FALSE(pending->IsActivatePermoment());
  // The encyclopedia entry is looked up with the same name and number that were passed when the
  // card was collected.
  EXPECT_TRUE(container.Resolve<CollectionsModel>()->Pedia()->Contains(familiar->Name, 1));
}

// Two keys of the same type must lead to two different cameras: the unnamed one to the main
// camera, the named one to the camera of the UI.
TEST_F(RegistrationTableTest, ScenePathsFindTheStartScenesObjects) {
  core::di::Container& container = run_.Container();
  auto mainCamera = container.Resolve<engine::Camera>();
  auto uiCamera = container.Resolve<engine::Camera>("UICamera");
  // Both cameras are dereferenced below, so a null has to stop the test at this point.
  ASSERT_NE(mainCamera, nullptr);
  ASSERT_NE(uiCamera, nullptr);
  EXPECT_EQ(mainCamera->GetNode().GetName(), "Main Camera");
  // The UI camera is recognised by its parent's name, which shows where in the scene the lookup
  // ended up.
  EXPECT_EQ(uiCamera->GetNode().GetTransform().GetParent()->GetNode().GetName(), "UI Root");
  EXPECT_NE(container.Resolve<ISaveController>(), nullptr);
  EXPECT_NE(container.Resolve<online::ITaskManager>(), nullptr);
  EXPECT_NE(container.Resolve<world::VideoCamera>(), nullptr);
  // The container is registered as itself.
  EXPECT_EQ(container.Resolve<core::di::Container>().get(), &container);
}

TEST_F(RegistrationTableTest, SingletonsAreSharedAndTransientsNew) {
  core::di::Container& container = run_.Container();
  // Equality of two separate calls is what shows that the object is shared; a single call could
  // not tell a shared object from a new one.
  EXPECT_EQ(container.Resolve<ISceneManager>(), container.Resolve<ISceneManager>());
  EXPECT_EQ(container.Resolve<attic::IClothesSwitcherModel>(), container.Resolve<attic::IClothesSwitcherModel>());
  EXPECT_EQ(container.Resolve<attic::IAtticModel>().get(),
            static_cast<attic::IAtticModel*>(container.Resolve<attic::AtticModel>().get()));
  // Both timers stay alive until the end of the statement, so the second cannot be given the
  // address of a first one already freed, and different pointers really mean two objects.
  EXPECT_NE(container.Resolve<QuestTimer>(), container.Resolve<QuestTimer>());
}

// The analytics service gets its eight gatherers: a money gatherer of its own, the others shared; the two
// sources still to come are named once each at the start.
TEST_F(RegistrationTableTest, TheStatisticsServiceStartsEveryGatherer) {
  core::di::Container& container = run_.Container();
  auto service = container.Resolve<online::StatisticsService>();
  // Goes over the addresses of the service's own fields, so the fields themselves are tested and
  // no handle is copied.
  for (const auto* gatherer :
       {&service->CurrencySoftStatsGatherer, &service->TimeCheatGatherer, &service->TutorialProgressStatsGatherer,
        &service->AtticStatsGatherer, &service->QuestsSkipGatherer, &service->ItemsStatsGatherer,
        &service->MagicStatsGatherer, &service->AchievementsStatsGatherer})
    EXPECT_NE(*gatherer, nullptr);
  // Asking the container again must not give the service's money gatherer, while the next line
  // expects the items gatherer to be the same object. The pair shows both lifetimes side by side.
  EXPECT_NE(service->CurrencySoftStatsGatherer, container.Resolve<online::CurrencySoftStatsGatherer>());
  EXPECT_EQ(service->ItemsStatsGatherer, container.Resolve<online::ItemsStatsGatherer>());
  // Collects the service's notes at info level. The comparison is with the full list, so a
  // repeated line fails as well as a line about another source.
  std::vector<std::string> notBuilt;
  for (const auto& message : run_.log.Messages(LogLevel::Info))
    if (message.starts_with("[Statistics]")) notBuilt.push_back(message);
  EXPECT_EQ(notBuilt, (std::vector<std::string>{
                          "[Statistics] AtticCustomizationMediator is not built yet: placed attic items are not gathered"}));
}

TEST_F(RegistrationTableTest, OneObjectAnswersForEachClassAndTheInterfacesLowerLayersCallItBy) {
  core::di::Container& container = run_.Container();
  auto control = container.Resolve<world::CharacterControl>();
  EXPECT_EQ(container.Resolve<world::ICharacterControl>().get(), static_cast<world::ICharacterControl*>(control.get()));
  EXPECT_EQ(container.Resolve<world::Input3dCaster>(), container.Resolve<world::Input3dCaster>());
  // Compares an injected field with the container's own answer: with a second day light object,
  // the two would keep separate states.
  EXPECT_EQ(container.Resolve<world::NatureController>()->DayLightController, container.Resolve<world::DayLightController>());
  auto magic = container.Resolve<collecting::MagicMediator>();
  EXPECT_EQ(container.Resolve<collecting::IMagicMediator>().get(), static_cast<collecting::IMagicMediator*>(magic.get()));
  // The mediator serves two ports. Each comparison casts to its own port, because the two base
  // parts of one object can have different addresses.
  EXPECT_EQ(container.Resolve<collecting::ISpellEvents>().get(), static_cast<collecting::ISpellEvents*>(magic.get()));
  auto map = container.Resolve<world::MapMediator>();
  EXPECT_EQ(container.Resolve<world::IMapMediator>().get(), static_cast<world::IMapMediator*>(map.get()));
  auto phone = container.Resolve<ui::MobileMediator>();
  EXPECT_EQ(container.Resolve<ui::IMobileMediator>().get(), static_cast<ui::IMobileMediator*>(phone.get()));
  // The spell targets come from the objects the world uses.
  auto spells = container.Resolve<collecting::SpellFactory>();
  // The factory chooses an object by spell type and returns it as a plain spell pointer. Comparing
  // with the resolved controllers proves that a spell acts on the objects of the running world and
  // not on copies.
  EXPECT_EQ(spells->GetControllerByType(collecting::SpellType::NatureChange),
            static_cast<collecting::ISpell*>(container.Resolve<world::NatureController>().get()));
  EXPECT_EQ(spells->GetControllerByType(collecting::SpellType::TimeChange),
            static_cast<collecting::ISpell*>(container.Resolve<world::DayLightController>().get()));
  EXPECT_EQ(spells->GetControllerByType(collecting::SpellType::FamiliarShow),
            static_cast<collecting::ISpell*>(container.Resolve<collecting::CollectablesManager>().get()));
  EXPECT_EQ(spells->GetControllerByType(collecting::SpellType::Teleport), static_cast<collecting::ISpell*>(map.get()));
  // Opened just before the faulty request, so the expected error is looked for in a capture of its
  // own.
  engine::LogCapture log;
  // 9 is cast to the enum without being one of its known spells. The factory answers with null and
  // an error that contains the number, and does not throw.
  EXPECT_EQ(spells->GetControllerByType(static_cast<collecting::SpellType>(9)), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SpellFactory class doesn't contain a definition for 9 type of spell"));
}

TEST_F(RegistrationTableTest, TheAtticCameraObjectsAreLookedForByPathAndAreAbsentOutsideTheAttic) {
  core::di::Container& container = run_.Container();
  // Registration and presence are separate: the keys are in the table although this scene has no
  // such objects.
  EXPECT_TRUE(container.IsRegistered<world::CameraBounds>());
  EXPECT_TRUE(container.IsRegistered<world::CameraScrollController>());
  EXPECT_TRUE(container.IsRegistered<world::CameraZoomController>());
  // This way of asking turns an absent scene object into null. The plain call used in the walk
  // over all keys throws for the same types, so callers that can do without the object should ask
  // this way.
  EXPECT_EQ(container.TryResolve<world::CameraBounds>(), nullptr);
  EXPECT_EQ(container.TryResolve<world::CameraZoomController>(), nullptr);
}

TEST_F(RegistrationTableTest, TheStartSetsTheVegetationGlobalsAndHandsTheTouchPanelToTheWindowRegistry) {
  // Globals belong to the shader class and not to one material, so they can be read without any
  // object of the scene. The comparison is exact, so the values must arrive unchanged.
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_ShadowStrength"), 0.8f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_Wind"), (engine::Color{0.1f, 0.1f, 0.1f, 0.07f}));
  auto camera = run_.Container().Resolve<engine::Camera>();
  // The cull distance is set per layer: objects on layer 8 are drawn up to 200 units away, those
  // on layer 9 only up to 45.
  EXPECT_EQ(camera->layerCullDistances[8], 200.f);
  EXPECT_EQ(camera->layerCullDistances[9], 45.f);
  // The opening video ends, the windows are built: the touch panel sits in its layer.
  auto panel = run_.Container().Resolve<world::GameInputMediator>();
  // The panel does not exist right after the start, so frames are run until it appears, for at
  // most 6 seconds. A timeout ends the test, because the next line dereferences the panel.
  ASSERT_TRUE(run_.RunUntil([&] { return panel->Panel() != nullptr; }, 6.f));
  EXPECT_EQ(panel->Panel()->GetParent()->GetName(), "GameInput");
  EXPECT_NE(panel->Receiver(), nullptr);
}

TEST_F(RegistrationTableTest, EachWindowIsOneObjectUnderItsClassAndUnderItsIdsName) {
  core::di::Container& container = run_.Container();
  // Looks a window up by the text of its id, which ties the registered names to the enum: renaming
  // an enum value without its key makes the lookup return null. It has to be the call that
  // tolerates unknown keys, as the loop over all ids also asks for windows that are not
  // registered.
  const auto panel = [&](ui::GuiPanelID id) {
    return container.TryResolve<ui::IGuiPanel>(core::EnumToString(id)).get();
  };
  // Pairs each id with the window resolved by class. Storing the pointer as a panel pointer
  // converts it to the interface, so the addresses can be compared below without a cast.
  const struct {
    ui::GuiPanelID id;
    ui::IGuiPanel* object;
  } windows[] = {
      {ui::GuiPanelID::Fader, container.Resolve<ui::FaderMediator>().get()},
      {ui::GuiPanelID::Loader, container.Resolve<ui::LoaderMediator>().get()},
      {ui::GuiPanelID::Warning, container.Resolve<ui::WarningMediator>().get()},
      {ui::GuiPanelID::Dialogue, container.Resolve<ui::DialogueMediator>().get()},
      {ui::GuiPanelID::ToolTip, container.Resolve<ui::ToolTipMediator>().get()},
      {ui::GuiPanelID::MentorView, container.Resolve<ui::MentorMediator>().get()},
      {ui::GuiPanelID::GameInput, container.Resolve<world::GameInputMediator>().get()},
      {ui::GuiPanelID::Inventory, container.Resolve<ui::InventoryMediator>().get()},
      {ui::GuiPanelID::ChoosePanel, container.Resolve<attic::CharacterChangeMediator>().get()},
      {ui::GuiPanelID::Familiarpedia, container.Resolve<collecting::EncyclopediaMediator>().get()},
      {ui::GuiPanelID::CollectableInfo, container.Resolve<collecting::CollectableInfoMediator>().get()},
  };
  for (const auto& w : windows) {
    // Comes first because the last check of the loop dereferences the result; the id is added to
    // the message since the loop covers many windows.
    ASSERT_NE(panel(w.id), nullptr) << core::EnumToString(w.id);
    EXPECT_EQ(panel(w.id), w.object) << core::EnumToString(w.id);
    // The third leg of the agreement: the window found under a name must also report that id
    // itself.
    EXPECT_EQ(panel(w.id)->GuiPanelId(), w.id);
  }
  // Every window that is registered at all answers to its own id.
  for (ui::GuiPanelID id : core::EnumValues<ui::GuiPanelID>()) {
    // Ids without a window are skipped, so this loop allows gaps in the table but no window
    // registered under another window's name.
    if (ui::IGuiPanel* found = panel(id)) {
      EXPECT_EQ(found->GuiPanelId(), id) << core::EnumToString(id);
    }
  }
  // The map and the tutorial reach the chooser through its port: the same object.
  EXPECT_EQ(container.Resolve<attic::ICharacterChangeMediator>().get(),
            static_cast<attic::ICharacterChangeMediator*>(container.Resolve<attic::CharacterChangeMediator>().get()));
  // The remaining ports are used by callers that do not know the window classes; each must lead to
  // the same object as the class, or such a caller would open a second window.
  EXPECT_EQ(container.Resolve<ui::IAllertHelper>().get(),
            static_cast<ui::IAllertHelper*>(container.Resolve<ui::AllertHelper>().get()));
  EXPECT_EQ(container.Resolve<collecting::IEncyclopediaMediator>().get(),
            static_cast<collecting::IEncyclopediaMediator*>(container.Resolve<collecting::EncyclopediaMediator>().get()));
  EXPECT_EQ(container.Resolve<collecting::ICollectableInfoMediator>().get(),
            static_cast<collecting::ICollectableInfoMediator*>(
                container.Resolve<collecting::CollectableInfoMediator>().get()));
}

}  // namespace
}  // namespace app
