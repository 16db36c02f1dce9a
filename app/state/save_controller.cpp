/*
 * Owns the game state in memory and moves it between the preferences, server text and recovery
 * files. Creation loads the stored record and falls back to a fresh profile when no state exists;
 * server data replaces the state and is stored at once. Both loads install their result through
 * Replace, and both local saves and server loads write through Store, which throws when the flush
 * fails, so its callers catch. After DeleteEverything, discarding_ makes TrySaveGame and the two
 * setters leave the preferences alone.
 */
#include "app/state/save_controller.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/state/json_utils.h"
#include "engine/field_binder.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/world.h"

namespace app {
namespace {

engine::Preferences& Prefs() { return engine::Preferences::Current(); }

// "20240501T102030Z"
std::string CompactUtc(const core::DateTime& utc) {
  std::string iso = utc.ToIsoString();
  std::string compact;
  // The first 19 characters, such as 2024-05-01T10:20:30, drop any fraction and zone; without
  // dashes and colons the rest is usable in a file name and sorts by time as text.
  for (char c : iso.substr(0, 19)) {
    if (c != '-' && c != ':') compact += c;
  }
  return compact + "Z";
}

// "GameState-<stamp>[-n].json" as (stamp, n), n = 0 without a suffix; absent for any other name.
std::optional<std::pair<std::string, long>> RecoveryCopyKey(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  constexpr std::string_view kPrefix = "GameState-", kSuffix = ".json";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  std::string stamp = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  long n = 0;
  if (const auto dash = stamp.find('-'); dash != std::string::npos) {
    const std::string_view digits = std::string_view(stamp).substr(dash + 1);
    // The whole suffix must be a number of at least 1, so "-2x", "-0" and a bare dash are all
    // rejected and such files are never counted or pruned.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size() || n < 1) return std::nullopt;
    stamp.resize(dash);
  }
  return std::pair(std::move(stamp), n);
}

bool IsOlderRecoveryCopy(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Compares the stamp first and then the suffix as a number, so -10 comes after -2, which plain
  // name order would reverse.
  return RecoveryCopyKey(a) < RecoveryCopyKey(b);
}

// The recovery copies in the folder, oldest first.
std::vector<std::filesystem::path> RecoveryCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> copies;
  std::error_code failure;
  // The error code overload makes a folder that cannot be opened yield an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure))
    if (entry.is_regular_file(failure) && RecoveryCopyKey(entry.path())) copies.push_back(entry.path());
  std::sort(copies.begin(), copies.end(), IsOlderRecoveryCopy);
  return copies;
}

}  // namespace

void SaveController::OnCreate() {
  GetWorld().KeepAcrossSceneLoads(GetNode());
  // Must come before the load below, because a fresh profile takes its start currencies from these
  // settings. Settings handed over earlier win over the asset.
  if (!projectSettings_ && !projectSettingsAsset_.empty())
    projectSettings_ = DefinitionAsset::Load<ProjectSettingsDB>(projectSettingsAsset_);
  LoadStateFromPreferences();
}

void SaveController::DeclareFields(engine::FieldSink& f) { f("projectSettings", projectSettingsAsset_); }

std::string SaveController::GetUserId() {
  if (!cachedUserId_) cachedUserId_ = Prefs().GetString(kUserIdKey, "");
  return *cachedUserId_;
}

void SaveController::SetUserId(const std::string& userId) {
  cachedUserId_ = userId;
  // The cache is updated even while discarding, so the getter still answers with the new id for
  // the rest of the run.
  if (discarding_) return;
  Prefs().SetString(kUserIdKey, userId);
  Prefs().Save();
}

std::int32_t SaveController::GetTimestamp() {
  // A negative value means not read yet; a missing key is cached as 0.
  if (cachedTimestamp_ < 0) cachedTimestamp_ = Prefs().GetInt(kTimestampKey, 0);
  return cachedTimestamp_;
}

void SaveController::SetTimestamp(std::int32_t timestamp) {
  cachedTimestamp_ = timestamp;
  if (discarding_) return;
  Prefs().SetInt(kTimestampKey, timestamp);
  Prefs().Save();
}

void SaveController::LoadStateFromPreferences() {
  if (Prefs().HasKey(kGameStateKey)) {
    const std::string text = Prefs().GetString(kGameStateKey);
    std::string error;
    GameState loaded;
    if (JsonUtils::LoadGameState(text, loaded, &error)) {
      Replace(std::move(loaded));
    } else {
      engine::Log::Error("[SaveController] Can't read the stored game state: " + error);
      if (auto kept = KeepUnreadable(text)) {
        engine::Log::Warning("[SaveController] Unreadable save kept at " + kept->string());
      }
      engine::Log::Warning("!!! USING FRESH PROFILE !!!");
    }
  }
  // A failed read keeps a state that is already in memory; only a controller without one gets the
  // fresh profile.
  if (!gameState_) Replace(FreshProfile());
  isLoaded_ = true;
}

bool SaveController::LoadStateFromServer(const GameStateData& data, std::string* error) {
  GameState loaded;
  std::string reason;
  // Fills a local state first, so a failed read leaves the current one untouched.
  if (!JsonUtils::FillFromJson(loaded, data.Data, JsonReadMode::Plain, &reason)) {
    engine::Log::Error("[SaveController] Can't read the game state from the server: " + reason);
    if (error) *error = reason;
    return false;
  }
  Replace(std::move(loaded));
  SetUserId(data.UserId);
  SetTimestamp(data.Timestamp);
  isLoaded_ = true;
  // The new state is already in memory, so a failed write is logged and the load still counts as
  // successful. AfterSave is not raised on this path.
  try {
    Store();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[SaveController] Error while saving: ") + e.what());
  }
  return true;
}

bool SaveController::KeepRecoveryCopy() {
  if (!Prefs().HasKey(kGameStateKey)) return false;
  // Also true when the newest copy already holds the same text, since nothing more needs writing
  // then.
  return KeepUnreadable(Prefs().GetString(kGameStateKey)).has_value();
}

bool SaveController::TrySaveGame() {
  if (discarding_) {
    engine::Log::Info("[SaveController] The run is being thrown away: nothing is saved");
    return false;
  }
  if (!gameState_) {
    engine::Log::Warning("[SaveController] Nothing to save");
    return false;
  }
  // Reached the disk, also when an AfterSave handler throws afterwards.
  bool written = false;
  try {
    engine::Log::Info("[SaveController] Saving to player prefs...");
    const StoredText stored = Store();
    // Set before the handlers run, so one that throws does not turn a completed write into a
    // reported failure.
    written = true;
    engine::Log::Info("[SaveController] Saving to player prefs... Done. Call AfterSave()");
    // The text is this save's only while its handlers run (a save inside one of them has its own), also
    // when one of them throws.
    struct Announcing {
      const StoredText*& slot;
      const StoredText* previous;
      // Restores the outer save's text after a nested save, or null after the outermost, before
      // the local text it points to is destroyed.
      ~Announcing() { slot = previous; }
    } announcing{justSaved_, justSaved_};
    justSaved_ = &stored;
    afterSave_.Raise();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[SaveController] Error while saving: ") + e.what());
    return written;
  }
}

void SaveController::DeleteEverything() {
  // Set first, so that later saves and setter calls no longer reach the preferences.
  discarding_ = true;
  cachedUserId_.reset();
  cachedTimestamp_ = -1;
  Prefs().DeleteAll();
  if (!Prefs().Save()) engine::Log::Error("[SaveController] The preferences could not be deleted on the disk");
}

void SaveController::WipeData() {
  Prefs().DeleteKey(kGameStateKey);
  Prefs().Save();
}

StoredText SaveController::Store() {
  // The whole record in one flush: an interrupted save leaves the previous one readable.
  StoredText stored = JsonUtils::GetStoredText(*gameState_);
  Prefs().SetString(kGameStateKey, stored.text);
  if (!Prefs().Save()) throw std::runtime_error("the preferences could not be written to the disk");
  return stored;
}

void SaveController::Replace(GameState&& next) {
  // The first state raises no StateReplaced; later ones move into the same object, which keeps
  // pointers from GetGameState valid.
  if (!gameState_) {
    gameState_ = std::make_unique<GameState>(std::move(next));
    return;
  }
  *gameState_ = std::move(next);
  stateReplaced_.Raise();
}

GameState SaveController::FreshProfile() const {
  GameState fresh;
  if (!projectSettings_) {
    engine::Log::Error("[SaveController] No project settings: the fresh profile starts without currency");
    return fresh;
  }
  fresh.CurrencyState.CurrencySoft =
      SaturatingAdd(fresh.CurrencyState.CurrencySoft, projectSettings_->StartSoftCurrencyAmount(), "SaveController");
  fresh.CurrencyState.CurrencyHard =
      SaturatingAdd(fresh.CurrencyState.CurrencyHard, projectSettings_->StartHardCurrencyAmount(), "SaveController");
  return fresh;
}

std::optional<std::filesystem::path> SaveController::KeepUnreadable(const std::string& text) const {
  const auto folder = engine::FileSystem::PersistentDataPath() / kRecoveryFolder;
  if (!engine::FileSystem::CreateDirectories(folder)) return std::nullopt;
  auto copies = RecoveryCopies(folder);
  // The same unreadable text at every start must not fill the disk: the newest copy already holds it.
  if (!copies.empty() && engine::FileSystem::ReadAllText(copies.back()) == text) return copies.back();
  const std::string stamp = CompactUtc(core::DeviceClock::UtcNow());
  // Numbered after every copy of the same second, so that the name order stays the order of writing.
  long n = 0;
  // With copies numbered 0 and 1 for this second, n becomes 2; with none it stays 0 and the name
  // has no suffix.
  for (const auto& copy : copies)
    if (const auto key = RecoveryCopyKey(copy); key->first == stamp) n = std::max(n, key->second + 1);
  auto name = [&] { return "GameState-" + stamp + (n > 0 ? "-" + std::to_string(n) : "") + ".json"; };
  auto path = folder / name();
  // Catches names the list above leaves out, such as a folder that already bears this name.
  while (engine::FileSystem::Exists(path)) {
    ++n;
    path = folder / name();
  }
  // Written before any pruning, so a failed write costs no older copy.
  if (!engine::FileSystem::WriteAtomic(path, text)) return std::nullopt;
  copies.push_back(path);
  std::sort(copies.begin(), copies.end(), IsOlderRecoveryCopy);
  // With 11 copies only index 0, the oldest, is removed. Adding to i instead of subtracting from
  // the size avoids unsigned wraparound when there are fewer than ten.
  for (std::size_t i = 0; i + kRecoveryCopiesKept < copies.size(); ++i) {
    std::error_code ignored;
    std::filesystem::remove(copies[i], ignored);
  }
  return path;
}

}  // namespace app
