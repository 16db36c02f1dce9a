/*
 * Checks the manager that keeps an on/off switch per GUI control in the saved game and announces
 * changes. The fixture joins it to a real save controller and records both of its events:
 * StateUpdated for stored switches and ActiveUpdated for passing requests that are not stored.
 * Saved results are read back from the preferences as JSON, so a test sees what a save would
 * really contain. Reading a switch that is not stored yet adds it as false, which makes the order
 * of reads and saves matter.
 */
#include "ui/gui_controls_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/definitions/project_settings_db.h"
#include "app/state/save_controller.h"
#include "core/di/container.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "scoped_data_folder.h"
#include "tests/app/packaged_settings.h"

namespace ui {
namespace {

using ID = GuiControlID;
using Events = std::vector<std::pair<ID, bool>>;

// The manager over the real save controller, which loads the stored game state when it is created.
class GuiControlsManagerTest : public ::testing::Test {
 protected:
  GuiControlsManagerTest() {
    save_ = engine_.GetWorld().CreateNode("SaveController")->AddComponent<app::SaveController>(app::testing::PackagedSettings());
    // The component belongs to its node, so the container gets a handle that does not own it.
    container_.RegisterInstance(core::di::Unowned<app::ISaveController>(*save_));
    container_.RegisterSingleton<GuiControlsManager>();
    manager_ = container_.Resolve<GuiControlsManager>();
    manager_->StateUpdated().Subscribe([this](const ID& id, const bool& on) { stored_.emplace_back(id, on); });
    manager_->ActiveUpdated().Subscribe([this](const ID& id, const bool& on) { active_.emplace_back(id, on); });
  }

  // The stored switches of the last save, as written.
  nlohmann::ordered_json SavedSwitches() {
    // Saves as a side effect, because the preferences hold just what the last save wrote. The
    // ordered JSON type keeps the key order, and comparing two such objects takes that order into
    // account.
    save_->SaveGame();
    return nlohmann::ordered_json::parse(preferences_.Store().GetString(app::SaveController::kGameStateKey))
        .at("GuiControlsState");
  }
  // The default exception is -1, meant to match no control, so the whole list is returned in enum
  // order.
  static Events Ascending(bool on, ID except = static_cast<ID>(-1)) {
    Events all;
    for (ID id : core::EnumValues<ID>())
      if (id != except) all.emplace_back(id, on);
    return all;
  }

  // Order matters here: the data folder uses the preferences' folder, and destruction runs
  // backwards, so the manager and the container go before the engine that holds the save
  // controller.
  engine::ScopedPreferences preferences_;
  testing::ScopedDataFolder dataFolder_{preferences_.Folder()};
  engine::LogCapture log_;
  engine::Engine engine_;
  app::SaveController* save_ = nullptr;
  core::di::Container container_;
  std::shared_ptr<GuiControlsManager> manager_;
  Events stored_;
  Events active_;
};

TEST_F(GuiControlsManagerTest, ANewGameReadsFalseAndAReadWritesTheSwitchIntoTheNextSave) {
  EXPECT_EQ(SavedSwitches(), nlohmann::ordered_json::object()) << "a fresh state holds no switch";
  EXPECT_FALSE(manager_->GetGuiControlState(ID::MapButton));
  save_->SaveGame();
  const std::string text = preferences_.Store().GetString(app::SaveController::kGameStateKey);
  // The closing brace in the pattern also proves that the read added no other switch.
  EXPECT_NE(text.find(R"("GuiControlsState":{"MapButton":false})"), std::string::npos) << text;
  EXPECT_TRUE(stored_.empty()) << "a read raises nothing";
}

TEST_F(GuiControlsManagerTest, EverySetRaisesAndTransientRequestsStoreNothing) {
  manager_->SetGuiControlState(ID::MapButton, true);
  manager_->SetGuiControlState(ID::MapButton, true);
  EXPECT_EQ(stored_, (Events{{ID::MapButton, true}, {ID::MapButton, true}})) << "also when unchanged";

  const ID mobile[] = {ID::MobileButton};
  const ID listed[] = {ID::QuestPanel, ID::FamiliarpediaButton};
  // With areExceptors true the ids are left out and all the others are announced, so an empty list
  // means every control. With false just the listed ids are announced, in the order given, and an
  // empty list announces nothing.
  struct Case {
    std::span<const ID> ids;
    bool state;
    bool areExceptors;
    Events expected;
  } const cases[] = {
      {{}, false, true, Ascending(false)},
      {mobile, true, true, Ascending(true, ID::MobileButton)},
      {listed, true, false, Events{{ID::QuestPanel, true}, {ID::FamiliarpediaButton, true}}},
      {{}, true, false, Events{}},
  };
  for (const Case& c : cases) {
    active_.clear();
    manager_->SetGuiControlsActive(c.ids, c.state, c.areExceptors);
    EXPECT_EQ(active_, c.expected) << c.ids.size() << " ids, exceptors " << c.areExceptors;
  }
  // Has to come before the reads below, since reading MobileButton would add it to the saved
  // switches.
  EXPECT_EQ(SavedSwitches(), nlohmann::ordered_json::parse(R"({"MapButton":true})"));
  EXPECT_FALSE(manager_->GetGuiControlState(ID::MobileButton)) << "a transient request is not the stored state";

  // Drops the two MapButton events from the start, leaving those of DEBUG_ShowAll, which also
  // raises for MapButton although it is already on.
  stored_.clear();
  manager_->DEBUG_ShowAll();
  EXPECT_EQ(stored_, Ascending(true));
  for (ID id : core::EnumValues<ID>()) EXPECT_TRUE(manager_->GetGuiControlState(id)) << core::EnumToString(id);
}

TEST_F(GuiControlsManagerTest, ALoadedStateReachesTheBoundManagerAndLaterChangesAreSavedInOrder) {
  // Saving first yields a complete document, in which just the switches are then replaced.
  save_->SaveGame();
  auto document = nlohmann::ordered_json::parse(preferences_.Store().GetString(app::SaveController::kGameStateKey));
  document["GuiControlsState"] = nlohmann::ordered_json::parse(R"({"MobileButton":true,"MapButton":false})");
  preferences_.Store().SetString(app::SaveController::kGameStateKey, document.dump());
  // The manager was bound before this load, so it has to read the newly loaded state and not one
  // it kept from earlier.
  save_->LoadStateFromPreferences();

  EXPECT_TRUE(manager_->GetGuiControlState(ID::MobileButton));
  EXPECT_FALSE(manager_->GetGuiControlState(ID::MapButton));
  manager_->SetGuiControlState(ID::QuestPanel, true);
  manager_->SetGuiControlState(ID::MobileButton, false);
  // MobileButton keeps its first place although it was changed last, and QuestPanel, which was not
  // stored before, goes to the end.
  EXPECT_EQ(SavedSwitches(),
            nlohmann::ordered_json::parse(R"({"MobileButton":false,"MapButton":false,"QuestPanel":true})"));
}

TEST_F(GuiControlsManagerTest, ASwitchThatIsNoBooleanRefusesTheSaveWithItsPath) {
  save_->SaveGame();
  auto document = nlohmann::ordered_json::parse(preferences_.Store().GetString(app::SaveController::kGameStateKey));
  // The number 1 is not taken as true; the switch has to be a JSON boolean.
  document["GuiControlsState"] = nlohmann::ordered_json::parse(R"({"MobileButton":1})");
  preferences_.Store().SetString(app::SaveController::kGameStateKey, document.dump());
  save_->LoadStateFromPreferences();
  // The error names the path down to the single switch, so a bad entry can be found in the stored
  // document.
  EXPECT_TRUE(log_.ContainsSubstring(engine::LogLevel::Error, "GuiControlsState.MobileButton"));
  EXPECT_FALSE(manager_->GetGuiControlState(ID::MobileButton)) << "the fresh state the game goes on with";
}

}  // namespace
}  // namespace ui
