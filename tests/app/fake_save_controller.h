#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "engine/behaviour.h"

namespace app::testing {

// A save controller that holds a fresh game state in memory and counts saves; a component too, for tests
// that find it in the scene.
class FakeSaveController final : public engine::Behaviour, public ISaveController {
 public:
  GameState state;
  int saves = 0;
  int deletions = 0;
  // TrySaveGame reports a failed write (the save is still counted).
  bool failSaves = false;
  bool loaded = true;
  std::int32_t timestamp = 0;
  // What JustSavedText() gives; a test sets it around raising AfterSave.
  const StoredText* savedText = nullptr;

  FakeSaveController() = default;
  // Every save writes "save" into the test's journal of the order of things.
  template <class Journal>
    requires requires(Journal& journal) { journal.Add(std::string()); }
  explicit FakeSaveController(Journal& journal) : onSave_([&journal] { journal.Add("save"); }) {}
  // Runs at every save, before it counts as written.
  void OnSave(std::function<void()> onSave) { onSave_ = std::move(onSave); }

  engine::Event<>& AfterSave() override { return afterSave_; }
  const StoredText* JustSavedText() const override { return savedText; }
  bool IsLoaded() const override { return loaded; }
  GameState* GetGameState() override { return &state; }
  engine::Event<>& StateReplaced() override { return stateReplaced_; }
  std::string GetUserId() override { return {}; }
  void SetUserId(const std::string&) override {}
  std::int32_t GetTimestamp() override { return timestamp; }
  void SetTimestamp(std::int32_t value) override { timestamp = value; }
  bool LoadStateFromServer(const GameStateData&, std::string*) override { return false; }
  void LoadStateFromPreferences() override {}
  bool KeepRecoveryCopy() override { return false; }
  void DeleteEverything() override { ++deletions; }
  void SaveGame() override {
    ++saves;
    if (onSave_) onSave_();
  }
  bool TrySaveGame() override {
    SaveGame();
    return !failSaves;
  }

 private:
  std::function<void()> onSave_;
  engine::Event<> afterSave_;
  engine::Event<> stateReplaced_;
};

}  // namespace app::testing
