/*
 * Exercises SaveController from start to deletion against a preferences store in a test folder. A
 * controller reads the stored text as soon as its node is active, and SaveGame writes the live
 * record back and then calls the AfterSave handlers. A text that cannot be read gives a fresh
 * profile and is copied to the recovery folder. Tests plant a text in the store before creating a
 * controller, and reopen the store to see what was really written. The last test does this across
 * processes, killing a child while it saves.
 */
#include "app/state/save_controller.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>

#include "app/state/fixture_files.h"
#include "app/state/json_utils.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/time.h"
#include "engine/world.h"
#include "tests/app/packaged_settings.h"

namespace app {
namespace {


// Gives each test its own store, engine, clock and settings. Member order matters: the store is
// declared before the engine, so the engine and the controllers in its world are destroyed while
// the store still exists.
class SaveControllerTest : public ::testing::Test {
 protected:
  // The old data path is remembered before the body redirects it, so recovery copies land in the
  // test's folder and the destructor can put the process-wide setting back.
  SaveControllerTest() : previousDataPath_(engine::FileSystem::PersistentDataPath()) {
    engine::FileSystem::SetPersistentDataPath(prefs_.Folder());
  }
  ~SaveControllerTest() override { engine::FileSystem::SetPersistentDataPath(previousDataPath_); }

  // A new controller on its node, as the start scene creates it; it loads at once.
  SaveController* CreateController() {
    engine::Node* node = engine_.GetWorld().CreateNode("SaveController");
    return node->AddComponent<SaveController>(settings_);
  }

  // Returns an empty list when no recovery folder exists, since iterating over a missing folder
  // would throw. The order of the files is unspecified, so callers compare contents or counts and
  // not positions.
  std::vector<std::filesystem::path> RecoveryFiles() const {
    std::vector<std::filesystem::path> files;
    const auto folder = prefs_.Folder() / SaveController::kRecoveryFolder;
    if (std::filesystem::exists(folder)) {
      for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    }
    return files;
  }

  engine::ScopedPreferences prefs_;
  std::filesystem::path previousDataPath_;
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
  core::ScopedDeviceClock clock_{core::DateTime(2024, 5, 1, 10, 20, 30, 0, core::DateTimeKind::Utc), core::TimeSpan()};
  std::shared_ptr<const ProjectSettingsDB> settings_ = testing::PackagedSettings();
};

TEST_F(SaveControllerTest, AFirstStartGivesAFreshProfileAndWritesNothing) {
  SaveController* controller = CreateController();
  ASSERT_TRUE(controller->IsLoaded());
  GameState* state = controller->GetGameState();
  ASSERT_NE(state, nullptr);
  // The soft currency of 100 is what later tests look for to recognise a fresh profile.
  EXPECT_EQ(state->CurrencyState.CurrencySoft, 100);
  EXPECT_EQ(state->CurrencyState.CurrencyHard, 5);
  EXPECT_EQ(state->JSonVersion, 5);
  // Loading alone must not write; the key appears with the first save.
  EXPECT_FALSE(prefs_.Store().HasKey(SaveController::kGameStateKey));
  // The controller's node ends up in the kept scene, not in the one where it was created.
  EXPECT_EQ(controller->GetNode().GetScene(), &engine_.GetWorld().GetKeptScene());
}

TEST_F(SaveControllerTest, ASavedRecordLoadsBackMemberForMember) {
  SaveController* first = CreateController();
  GameState& state = *first->GetGameState();
  state.CurrencyState.CurrencySoft = 321;
  auto chain = std::make_shared<scenarios::NewYearQuest>();
  chain->QuestScenarioId = "new_year";
  state.QuestScenarios.insert_or_assign("new_year", chain);
  state.Pedia.Add("owl", 2);
  int saves = 0;
  first->AfterSave() += [&] { ++saves; };
  engine::LogCapture log;
  first->SaveGame();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(log.Messages(engine::LogLevel::Info),
            (std::vector<std::string>{"[SaveController] Saving to player prefs...",
                                      "[SaveController] Saving to player prefs... Done. Call AfterSave()"}));
  // Taken from the live record after the save, to be compared with what a second controller reads.
  const std::string saved = JsonUtils::GetJsonString(state);

  // Reopening makes the second controller read what was stored, not values still held by the open
  // store.
  prefs_.Reopen();
  SaveController* second = CreateController();
  EXPECT_EQ(JsonUtils::GetJsonString(*second->GetGameState()), saved);
  // The map holds scenarios by their base type, so equal text is backed up by a check that the
  // concrete class was created again.
  EXPECT_NE(dynamic_cast<scenarios::NewYearQuest*>(second->GetGameState()->QuestScenarios.at("new_year").get()),
            nullptr);
}

// Each case plants a different unreadable text and starts a controller on it. The start must still
// end with a usable record, log exactly one error, leave the stored text alone and put a copy
// aside.
TEST_F(SaveControllerTest, AnUnreadableSaveGivesAFreshProfileAndIsKeptAside) {
  const Json good = JsonUtils::ToTree(GameState());
  struct Case {
    const char* what;
    std::function<std::string()> text;
  };
  // The texts are built inside the loop; the first three each copy the good tree before spoiling
  // it, so the cases stay independent.
  const Case cases[] = {
      {"extra member",
       [&] {
         Json t = good;
         t["Surplus"] = 1;
         return t.dump();
       }},
      {"quest without Mark",
       [&] {
         Json t = good;
         t["Quests"]["q"] = JsonUtils::ToTree(progress::Quest());
         t["Quests"]["q"].erase("Mark");
         return t.dump();
       }},
      {"unknown type",
       [&] {
         Json t = good;
         t["QuestScenarios"]["x"] = Json::parse(R"({"$type":"Evil.Type, Tavik.Game","QuestScenarioId":"x","State":0})");
         return t.dump();
       }},
      {"malformed", [] { return std::string("{\"JSonVersion\":5,"); }},
      {"future version", [] { return std::string(R"({"JSonVersion":6})"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.text();
    prefs_.Store().SetString(SaveController::kGameStateKey, text);
    engine::LogCapture log;
    SaveController* controller = CreateController();
    EXPECT_EQ(controller->GetGameState()->CurrencyState.CurrencySoft, 100);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error)[0].starts_with("[SaveController] Can't read the stored game state: "));
    // The notice must be the last warning, after whatever was logged about the failed load and the
    // copy.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).back(), "!!! USING FRESH PROFILE !!!");
    // The text stays under its key until the next save, and a copy of it is kept for good.
    EXPECT_EQ(prefs_.Store().GetString(SaveController::kGameStateKey), text);
    auto files = RecoveryFiles();
    ASSERT_FALSE(files.empty());
    bool kept = false;
    // The folder also holds the copies of earlier cases and has no set order, so the text is
    // searched for among all files.
    for (const auto& file : files) kept = kept || engine::FileSystem::ReadAllText(file) == text;
    EXPECT_TRUE(kept);
  }
  // Every case kept its own file, although the clock did not move.
  EXPECT_EQ(RecoveryFiles().size(), std::size(cases));
}

// Starts the game 17 times on unreadable saves with 14 different texts, numbered 0 to 13. With ten
// copies kept, 0 to 3 must be gone and 4 to 13 remain. The clock moves just a few times, so many
// copies share a second and the time alone cannot tell which is older.
TEST_F(SaveControllerTest, RecoveryCopiesKeepTheNewestTenAndNeverTheSameTextTwice) {
  struct Start {
    std::string text;
    bool advanceClock;  // the start happens a second later
  };
  // The closing brace is left out, so the text cannot be parsed, and the number makes it distinct.
  auto unreadable = [](int n) { return "{\"JSonVersion\":5, \"broken\": " + std::to_string(n); };
  std::vector<Start> starts;
  for (int n = 0; n < 3; ++n) starts.push_back({unreadable(0), n == 2});  // the same text, also a second later
  // The clock moves at 4, 8 and 12. Texts 1, 2 and 3 therefore fall in one second, yet they must
  // be dropped in that order as 11, 12 and 13 arrive.
  for (int n = 1; n <= 13; ++n) starts.push_back({unreadable(n), n % 4 == 0});
  // Repeats the newest text, which must not push out text 4.
  starts.push_back({unreadable(13), false});
  for (const Start& start : starts) {
    if (start.advanceClock) clock_.Advance(core::TimeSpan::FromSeconds(1));
    prefs_.Store().SetString(SaveController::kGameStateKey, start.text);
    engine::LogCapture log;
    CreateController();
    // The warning is expected for a repeated text too, although no second copy of it is kept.
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "Unreadable save kept at ")) << start.text;
  }
  std::set<std::string> kept;
  for (const auto& file : RecoveryFiles()) kept.insert(*engine::FileSystem::ReadAllText(file));
  std::set<std::string> newest;
  for (int n = 4; n <= 13; ++n) newest.insert(unreadable(n));
  // The set would hide duplicates, so the number of files is checked separately.
  EXPECT_EQ(RecoveryFiles().size(), SaveController::kRecoveryCopiesKept);
  EXPECT_EQ(kept, newest) << "the ten newest texts, once each";
}

TEST_F(SaveControllerTest, OlderSavesAndPartialMapsLoad) {
  prefs_.Store().SetString(SaveController::kGameStateKey, app::testing::FixtureText("v0_save.json"));
  SaveController* old = CreateController();
  EXPECT_EQ(old->GetGameState()->CurrencyState.CurrencySoft, 250);
  // A save in an older form is migrated, not treated as unreadable, so no copy is put aside.
  EXPECT_TRUE(RecoveryFiles().empty());

  Json tree = JsonUtils::ToTree(GameState());
  // An empty map stands for a save that lacks the keys; loading must fill in both with false, so
  // that code using at() finds them.
  tree["IsFirstTaken"] = Json::object();
  prefs_.Store().SetString(SaveController::kGameStateKey, tree.dump());
  SaveController* partial = CreateController();
  const auto& firstTaken = partial->GetGameState()->IsFirstTaken;
  ASSERT_EQ(firstTaken.size(), 2u);
  EXPECT_FALSE(firstTaken.at(collecting::CollectableType::Familiar));
  EXPECT_FALSE(firstTaken.at(collecting::CollectableType::Plant));
}

TEST_F(SaveControllerTest, AnOlderSaveWithANullScenarioLoadsTheRest) {
  Json tree = app::testing::FixtureTree("v0_save.json");
  // One null scenario must cost just that entry: the currency and the other scenario survive, with
  // a warning and no error.
  tree["ScenarioSaves"]["Unlock2_Busstop"] = nullptr;
  prefs_.Store().SetString(SaveController::kGameStateKey, tree.dump());
  engine::LogCapture log;
  SaveController* controller = CreateController();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[JsonUtils] A null map entry holds no record and is left out (at $.ScenarioSaves.Unlock2_Busstop)"));
  const GameState& state = *controller->GetGameState();
  EXPECT_EQ(state.CurrencyState.CurrencySoft, 250);
  EXPECT_TRUE(state.ScenarioSaves.contains("Unlock1_Tutorial"));
  EXPECT_FALSE(state.ScenarioSaves.contains("Unlock2_Busstop"));
  EXPECT_TRUE(RecoveryFiles().empty());
}

TEST_F(SaveControllerTest, UserIdAndTimestampAreCachedAndStoredAtOnce) {
  SaveController* controller = CreateController();
  EXPECT_EQ(controller->GetUserId(), "");
  EXPECT_EQ(controller->GetTimestamp(), 0);
  // Cached: a later change of the preference is not seen.
  prefs_.Store().SetInt(SaveController::kTimestampKey, 9);
  EXPECT_EQ(controller->GetTimestamp(), 0);
  controller->SetTimestamp(5);
  controller->SetUserId("user-1");
  engine::Preferences& reopened = prefs_.Reopen();
  // No SaveGame was called, so these values can have reached the store just through the setters.
  // The 5 also replaces the 9 that was planted behind the controller's back.
  EXPECT_EQ(reopened.GetInt(SaveController::kTimestampKey), 5);
  EXPECT_EQ(reopened.GetString(SaveController::kUserIdKey), "user-1");
}

TEST_F(SaveControllerTest, SavingWithoutARecordOrWithAFailingHandler) {
  engine::Node* node = engine_.GetWorld().CreateNode("SaveController");
  // The node is made inactive before the component is added, which holds back the load and leaves
  // the controller without a record.
  node->SetActive(false);
  SaveController* unloaded = node->AddComponent<SaveController>(settings_);
  int saves = 0;
  unloaded->AfterSave() += [&] { ++saves; };
  {
    engine::LogCapture log;
    unloaded->SaveGame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveController] Nothing to save"));
    // A save that stores nothing must not be announced.
    EXPECT_EQ(saves, 0);
  }
  // Activating the node triggers the load, so the next SaveGame has a record to write.
  node->SetActive(true);
  unloaded->AfterSave() += +[] { throw std::runtime_error("handler broke"); };
  engine::LogCapture log;
  unloaded->SaveGame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SaveController] Error while saving: handler broke"));
  // The record is stored before the handlers run, so a handler that throws is logged but does not
  // undo the save.
  EXPECT_TRUE(prefs_.Reopen().HasKey(SaveController::kGameStateKey));
}

// Follows JustSavedText through a save made from inside an AfterSave handler. Call the outer text
// A and the inner one B: the handler sees A, saves again, sees B in the nested call, and on return
// must find A once more. The texts noted on entry are therefore A, B, and those noted on leaving
// are B, A.
TEST_F(SaveControllerTest, AfterSaveHandlersGetTheTextThatVerySaveStored) {
  SaveController* controller = CreateController();
  GameState& state = *controller->GetGameState();
  state.QuestScenarios.insert_or_assign("new_year", std::make_shared<scenarios::NewYearQuest>());
  EXPECT_EQ(controller->JustSavedText(), nullptr);

  // The first announcement saves again from inside its handler; each handler call notes the text it was
  // given before and after that inner save.
  std::vector<std::string> before, after;
  std::vector<std::string> stored;
  controller->AfterSave() += [&] {
    const StoredText* text = controller->JustSavedText();
    // ASSERT leaves just this lambda, which is enough to avoid using a null pointer on the next
    // line.
    ASSERT_NE(text, nullptr);
    before.push_back(text->text);
    stored.push_back(prefs_.Store().GetString(SaveController::kGameStateKey));
    // The record holds a single scenario, so one type name goes with the text.
    EXPECT_EQ(text->typeNames.size(), 1u);
    // Lets just the first call save again; without this the handler would call itself without end.
    if (before.size() == 1) {
      // Changes the record so that the two texts differ; with equal texts the test could not tell
      // whose text was given.
      state.CurrencyState.CurrencySoft += 1;
      controller->SaveGame();
    }
    // Noted after the nested save has returned. The fallback word turns a lost text into a failed
    // comparison and not a null access.
    after.push_back(controller->JustSavedText() ? controller->JustSavedText()->text : "none");
  };
  controller->SaveGame();
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before, stored) << "each handler call gets the text its save stored";
  EXPECT_NE(before[0], before[1]);
  EXPECT_EQ(after, (std::vector<std::string>{before[1], before[0]})) << "the inner save's text is its own";
  EXPECT_EQ(controller->JustSavedText(), nullptr) << "outside the announcement there is no text";

  // Removes the nested-saving handler first, so that the throwing one is tested alone.
  controller->AfterSave().Clear();
  controller->AfterSave() += +[] { throw std::runtime_error("handler broke"); };
  controller->SaveGame();
  EXPECT_EQ(controller->JustSavedText(), nullptr) << "a failing handler leaves no text behind";
}

// A server state must be written into the existing GameState object, because other code may hold
// pointers and references into it. It is also stored at once with its user id and timestamp, and
// is announced by StateReplaced, not by AfterSave.
TEST_F(SaveControllerTest, AServerStateReplacesTheLiveRecordInPlace) {
  SaveController* controller = CreateController();
  GameState* live = controller->GetGameState();
  // A reference into the record, taken before the replacement. Reading MapButton through it later
  // proves that the map object itself was kept.
  auto& controls = live->GuiControlsState;
  int replaced = 0, saves = 0;
  controller->StateReplaced() += [&] { ++replaced; };
  controller->AfterSave() += [&] { ++saves; };

  Json server = JsonUtils::ToTree(GameState());
  server["CurrencyState"]["CurrencySoft"] = 777;
  server["GuiControlsState"]["MapButton"] = true;
  // An unknown member is accepted in a server text, while the same kind of surplus makes a stored
  // save unreadable.
  server["ServerOnly"] = 1;
  // The scenario carries no type name, which a stored save would need; from the server it still
  // loads as long as its required members are there.
  server["QuestScenarios"]["ny"] = Json::parse(R"({"QuestScenarioId":"ny","State":1,"QuestId":"q","FirstDialog":[],
      "SecondDialog":[],"ThirdDialog":[],"FinalDialog":[],"FirstUpgrade":[],"SecondUpgrade":[],"ThirdUpgrade":[],
      "Messages":[],"QuestTitles":"t","QuestDescriptions":[],"Reward":5})");
  GameStateData data;
  data.UserId = "server-user";
  data.Data = server.dump();
  data.Timestamp = 42;
  ASSERT_TRUE(controller->LoadStateFromServer(data));
  EXPECT_EQ(controller->GetGameState(), live);
  EXPECT_TRUE(controls.at(ui::GuiControlID::MapButton));
  EXPECT_EQ(live->CurrencyState.CurrencySoft, 777);
  EXPECT_EQ(replaced, 1);
  // The store was written, as the checks below show, yet AfterSave stays silent.
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(controller->GetUserId(), "server-user");
  engine::Preferences& reopened = prefs_.Reopen();
  EXPECT_EQ(reopened.GetInt(SaveController::kTimestampKey), 42);
  EXPECT_NE(reopened.GetString(SaveController::kGameStateKey).find("\"CurrencySoft\":777"), std::string::npos);

  // A server text lacking a required member changes nothing.
  server["QuestScenarios"]["ny"].erase("Reward");
  // The text is dumped again because data holds a string, which does not follow later edits to the
  // tree.
  data.Data = server.dump();
  data.Timestamp = 43;
  std::string error;
  EXPECT_FALSE(controller->LoadStateFromServer(data, &error));
  EXPECT_NE(error.find("Required member \"Reward\""), std::string::npos);
  // Still 42 and not 43: the timestamp must not move ahead of a record that was refused.
  EXPECT_EQ(controller->GetTimestamp(), 42);
  EXPECT_EQ(replaced, 1);
}

TEST_F(SaveControllerTest, WipeDataDeletesOnlyTheStoredRecord) {
  SaveController* controller = CreateController();
  controller->SetUserId("u");
  controller->SaveGame();
  controller->WipeData();
  engine::Preferences& reopened = prefs_.Reopen();
  EXPECT_FALSE(reopened.HasKey(SaveController::kGameStateKey));
  EXPECT_EQ(reopened.GetString(SaveController::kUserIdKey), "u");
  // The live record stays in memory, so a SaveGame after WipeData still has something to write.
  EXPECT_NE(controller->GetGameState(), nullptr);
}

TEST_F(SaveControllerTest, DeletingEverythingEmptiesTheStoreAndNoLaterWriteBringsTheProfileBack) {
  SaveController* controller = CreateController();
  controller->SetUserId("u");
  controller->SetTimestamp(4);
  // A setting that SaveController does not own, to show that the whole store is emptied and not
  // just its three keys.
  prefs_.Store().SetInt("MusicVolume", 3);
  controller->SaveGame();
  int afterSaves = 0;
  controller->AfterSave().Subscribe([&] { ++afterSaves; });

  controller->DeleteEverything();
  // After DeleteEverything the controller still exists and its methods may still be called, so
  // saving and both setters must leave the store empty.
  controller->SaveGame();
  controller->SetUserId("v");
  controller->SetTimestamp(9);

  EXPECT_EQ(afterSaves, 0) << "a save that stores nothing reports nothing";
  engine::Preferences& reopened = prefs_.Reopen();
  for (const char* key : {SaveController::kGameStateKey, SaveController::kUserIdKey, SaveController::kTimestampKey,
                          "MusicVolume"})
    EXPECT_FALSE(reopened.HasKey(key)) << key;
}

// A child saves in a loop and reports each completed save; it is killed at once after the n-th report, most
// likely in the middle of the next save. Every reopen must read a complete record, at least as new as the
// last reported save.
TEST_F(SaveControllerTest, AKilledSaveLeavesTheLastCompleteSaveReadable) {
  // Different counts vary how far the child gets before the kill. The rounds share one store, so
  // each child continues from the record that the round before left behind.
  const int reportsBeforeKill[] = {1, 7, 3, 12, 5, 2, 9};
  int savedSoFar = 0;
  for (int reports : reportsBeforeKill) {
    // No store may be open across the fork.
    engine::Preferences::Install(nullptr);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      // The child opens the store for itself by path, after the fork, so no open store is shared
      // between the processes.
      engine::Preferences::Open(prefs_.FilePath());
      engine::LogCapture quiet;
      SaveController* controller = CreateController();
      GameState& state = *controller->GetGameState();
      // Runs until the parent kills the process. The child must not return from here, or it would
      // go on with the parent's part of the test.
      for (int i = 0;; ++i) {
        state.CurrencyState.CurrencySoft += 1;
        // Adds 50 keys for each unit of currency, which lets the parent check that both parts of a
        // record come from the same save.
        for (int k = 0; k < 50; ++k) state.InventoryKeys.push_back("item_" + std::to_string(i) + "_" + std::to_string(k));
        controller->SaveGame();
        char done = 1;
        // The byte is sent after SaveGame has returned, so a received byte stands for a finished
        // save. _exit ends the child without running the destructors of the copied test.
        if (write(pipeFds[1], &done, 1) != 1) _exit(2);
      }
    }
    // With its own copy of the write end closed, the parent's read ends with 0 if the child dies
    // early, where it would otherwise wait forever.
    close(pipeFds[1]);
    char byte;
    for (int i = 0; i < reports; ++i) ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone before the store is opened again, and also clears its
    // process entry.
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    // Confirms that the kill ended the child, not a failure of its own.
    ASSERT_TRUE(WIFSIGNALED(status));

    prefs_.Reopen();
    engine::LogCapture log;
    SaveController* reader = CreateController();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    const int soft = reader->GetGameState()->CurrencyState.CurrencySoft;
    // At least the reported saves must be there. With 1 report in the first round that means 101
    // or more; 102 is fine too, if the next save was completed before the kill.
    EXPECT_GE(soft, 100 + savedSoFar + reports);
    // A soft currency of 103 must come with 150 keys; another number would mean a record mixed
    // from two saves.
    EXPECT_EQ(reader->GetGameState()->InventoryKeys.size(), static_cast<std::size_t>(soft - 100) * 50);
    // Taken from what was read, not from the reports, since unreported saves also count towards
    // the next round's start.
    savedSoFar = soft - 100;
  }
}

}  // namespace
}  // namespace app
