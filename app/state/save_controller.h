#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/definitions/project_settings_db.h"
#include "app/state/game_state.h"
#include "app/state/server_records.h"
#include "engine/behaviour.h"
#include "engine/event.h"

namespace app {

// Saving, loading and the server's user id and timestamp. Main thread only.
class ISaveController {
 public:
  virtual ~ISaveController() = default;

  // Raised after every completed local save, synchronously inside SaveGame.
  virtual engine::Event<>& AfterSave() = 0;
  // The text that save stored, for AfterSave's handlers (a copy for the server is packed from it instead of
  // writing the state again); null at any other time.
  virtual const StoredText* JustSavedText() const = 0;
  virtual bool IsLoaded() const = 0;
  // The one record of the process; null only before the first load. A later load replaces its contents in
  // place (the object and the addresses of its members stay) and raises StateReplaced.
  virtual app::GameState* GetGameState() = 0;
  virtual engine::Event<>& StateReplaced() = 0;

  virtual std::string GetUserId() = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual std::int32_t GetTimestamp() = 0;
  virtual void SetTimestamp(std::int32_t timestamp) = 0;

  // Reads a game state from the server with the plain rules (no migration). False, with the reason in
  // `error`, when the text is unreadable; nothing has changed then.
  virtual bool LoadStateFromServer(const GameStateData& data, std::string* error = nullptr) = 0;
  virtual void LoadStateFromPreferences() = 0;
  virtual void SaveGame() = 0;
  // SaveGame that tells whether the record reached the disk (false: nothing to save, the run is being
  // thrown away, or the preferences could not be written).
  virtual bool TrySaveGame() = 0;
  // Copies the stored record into the recovery folder, before a newer one from the server replaces it.
  // False when there was nothing to copy or the copy could not be written.
  virtual bool KeepRecoveryCopy() = 0;
  // Deletes every stored preference (the save, the user id, the settings) and stores nothing more for the
  // rest of this run, which is being thrown away: a save on the way out would bring the old profile back.
  virtual void DeleteEverything() = 0;
};

// The owner of the game state: a component on the start scene's node "SaveController", kept across scene
// loads, which loads the record from the preferences when it is created.
//
// A stored text that cannot be read is kept in a file of its own under "recovery/" in the persistent data
// folder before the fresh profile replaces it at the next save; those files are never overwritten. The
// newest kRecoveryCopiesKept copies stay, and a text equal to the newest copy is not kept twice.
class SaveController : public engine::Behaviour, public ISaveController {
 public:
  static constexpr const char* kGameStateKey = "GameState";
  static constexpr const char* kUserIdKey = "UserID";
  static constexpr const char* kTimestampKey = "Timestamp";
  static constexpr const char* kRecoveryFolder = "recovery";
  static constexpr std::size_t kRecoveryCopiesKept = 10;

  SaveController() = default;
  explicit SaveController(std::shared_ptr<const ProjectSettingsDB> projectSettings)
      : projectSettings_(std::move(projectSettings)) {}

  // The tuning database; it gives the start currencies of a fresh profile.
  void SetProjectSettings(std::shared_ptr<const ProjectSettingsDB> projectSettings) {
    projectSettings_ = std::move(projectSettings);
  }

  engine::Event<>& AfterSave() override { return afterSave_; }
  const StoredText* JustSavedText() const override { return justSaved_; }
  bool IsLoaded() const override { return isLoaded_; }
  app::GameState* GetGameState() override { return gameState_.get(); }
  engine::Event<>& StateReplaced() override { return stateReplaced_; }

  std::string GetUserId() override;
  void SetUserId(const std::string& userId) override;
  std::int32_t GetTimestamp() override;
  void SetTimestamp(std::int32_t timestamp) override;

  bool LoadStateFromServer(const GameStateData& data, std::string* error = nullptr) override;
  void LoadStateFromPreferences() override;
  void SaveGame() override { TrySaveGame(); }
  bool TrySaveGame() override;
  bool KeepRecoveryCopy() override;
  void DeleteEverything() override;

  // Deletes the stored record; the record in memory, the user id and the timestamp stay.
  void WipeData();

 protected:
  // Loads the state; the field "projectSettings" names the tuning database's data asset when no
  // settings were handed over.
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  // Makes `next` the record: the first time it becomes the record, later its contents move into it.
  void Replace(app::GameState&& next);
  app::GameState FreshProfile() const;
  std::optional<std::filesystem::path> KeepUnreadable(const std::string& text) const;
  StoredText Store();

  std::shared_ptr<const ProjectSettingsDB> projectSettings_;
  std::string projectSettingsAsset_;
  std::unique_ptr<app::GameState> gameState_;
  bool isLoaded_ = false;
  bool discarding_ = false;
  std::optional<std::string> cachedUserId_;
  std::int32_t cachedTimestamp_ = -1;
  engine::Event<> afterSave_;
  const StoredText* justSaved_ = nullptr;
  engine::Event<> stateReplaced_;
};

}  // namespace app
