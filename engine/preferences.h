#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/owner_thread.h"
#include "engine/temp_folder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store of strings, 32-bit integers and 32-bit floats, kept in one SQLite file.
//
// Values set are visible at once; they reach the disk only on Save(), all in one transaction, so a crash or
// kill at any moment leaves the file with either the previous or the new saved values. A store dropped
// without Save() keeps nothing of what was set since the last Save().
//
// Every key holds one value of one type; setting a key replaces its value and type. Reading a key with a
// getter of another type returns that getter's default, as for a missing key (HasKey still says true).
//
// A store file that is not a readable store (not SQLite, damaged, a foreign layout) is renamed aside
// ("<file>.corrupt", then "<file>.corrupt.1", ...), reported at error level, and a fresh store takes its
// place. A file that cannot be opened for another reason (permissions, a folder in the way, another process
// writing it) is left as it is: when it can still be read (a folder or a file the user may not write), its
// values are loaded and every Save() that has changes to write fails with an error line; otherwise the store
// runs in memory only, and Save() reports failure.
//
// Main-thread facility: a store is used only by the thread that opened it.
class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.db";
  // kFileName in FileSystem::PersistentDataPath().
  static std::filesystem::path DefaultPath();

  // Opens the store file (creating it and its folder when missing) and makes it the current store; the
  // previous current store is closed without saving.
  static Preferences& Open(const std::filesystem::path& file);
  // The process-wide store; throws std::logic_error when none is open.
  static Preferences& Current();
  static bool HasCurrent();
  // Makes `store` (which may be null) the current store and hands back the previous one.
  static std::unique_ptr<Preferences> Install(std::unique_ptr<Preferences> store);

  explicit Preferences(std::filesystem::path file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes every change since the last successful Save() and waits for the disk. On failure (logged) the
  // file keeps its previous values and the changes stay pending for the next Save().
  bool Save();

  const std::filesystem::path& FilePath() const { return file_; }
  // False when the file could not be opened and the values live in memory only.
  bool IsPersistent() const { return db_ != nullptr; }
  // True when the file could be read but not opened for writing: saves fail.
  bool IsReadOnly() const { return readOnly_; }

 private:
  using Value = std::variant<std::string, int, float>;

  enum class OpenResult { Opened, Unreadable, Failed };
  enum class OpenMode { ReadWrite, ReadOnly, Immutable };
  OpenResult TryOpen(std::string& error, OpenMode mode = OpenMode::ReadWrite);
  bool TryOpenForReading(std::string& error);
  int CheckReadable(std::string& error);
  int Configure();
  int PrepareStatements();
  int LoadValues();
  void Close();
  std::optional<std::filesystem::path> MoveAside(std::string& error);
  bool Execute(const char* sql, std::string& error);
  bool SaveChanges(std::string& error);
  void Set(std::string_view key, Value value);
  template <class T>
  T Get(std::string_view key, T defaultValue) const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  // Keys set or deleted since the last Save(), and whether DeleteAll() came first.
  std::set<std::string, std::less<>> changed_;
  bool clearAll_ = false;
  bool readOnly_ = false;
  OwnerThread owner_;
};

// Installs a fresh store in a temporary folder of its own as the current store, and restores the previous
// current store when it goes. For tests.
class ScopedPreferences {
 public:
  ScopedPreferences();
  ~ScopedPreferences();
  ScopedPreferences(const ScopedPreferences&) = delete;
  ScopedPreferences& operator=(const ScopedPreferences&) = delete;

  Preferences& Store() { return Preferences::Current(); }
  const std::filesystem::path& Folder() const { return folder_.Path(); }
  std::filesystem::path FilePath() const { return folder_ / Preferences::kFileName; }
  // Drops the current store without saving and opens the file again, as a restart of the program would.
  Preferences& Reopen();

 private:
  TempFolder folder_;
  std::unique_ptr<Preferences> previous_;
};

}  // namespace engine
