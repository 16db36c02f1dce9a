/*
 * Keeps named strings, ints and floats in a map in memory and stores them in an SQLite file.
 * Opening loads the whole table, so reads are answered from the map alone. Setters and deletes
 * change the map and note the key, and Save writes the noted keys in one transaction. When the
 * file can't be opened for writing, the store falls back to reading it, or to memory only; an
 * unreadable file is renamed and replaced by a fresh one. One current store sits in a process-wide
 * slot, which Open and Install replace.
 */
#include "engine/preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/file_system.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Built on first use and null until a store is installed, which is what HasCurrent tests.
std::unique_ptr<Preferences>& CurrentStore() {
  static std::unique_ptr<Preferences> store;
  return store;
}

std::string Quoted(const fs::path& path) { return FileSystem::Quote(path.string()); }

// Taking the byte count from SQLite keeps zero bytes inside a value. A null pointer, which SQLite
// gives for NULL and for a zero-length blob, becomes an empty string.
std::string ColumnString(sqlite3_stmt* statement, int column) {
  auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Codes that say the file is not a store we can read, as opposed to one we may not open now.
bool IsUnreadable(int code) {
  // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    // A foreign layout: the table is missing its columns, or the name is taken by something else.
    case SQLITE_ERROR:
      return true;
    // Codes such as SQLITE_BUSY or SQLITE_CANTOPEN end up here, so TryOpen reports Failed and the
    // file stays where it is.
    default:
      return false;
  }
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  // Appends to the file name itself; the /= operator would add a path component instead.
  out += suffix;
  return out;
}

// A "file:" address of the path with the given query, for opening with SQLITE_OPEN_URI.
std::string FileUri(const fs::path& path, std::string_view query) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // Bytes outside the plain set are written as a percent sign and two hex digits: a space, 0x20,
  // becomes %20. A question mark in the path has to be escaped, or SQLite would take the rest as
  // the query. The unsigned type keeps bytes above 127 from giving a negative index into kHex.
  for (unsigned char c : fs::absolute(path).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

// SQLite keeps its journal and shared-memory index beside the file under these suffixes.
constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

}  // namespace

fs::path Preferences::DefaultPath() { return FileSystem::PersistentDataPath() / kFileName; }

Preferences& Preferences::Open(const fs::path& file) {
  // The new store is built, and has read its file, before it replaces the old one. The old one
  // comes back from Install and is destroyed at the end of this statement.
  Install(std::make_unique<Preferences>(file));
  return Current();
}

Preferences& Preferences::Current() {
  auto& store = CurrentStore();
  if (!store) throw std::logic_error("No preferences store is open: call engine::Preferences::Open first");
  return *store;
}

bool Preferences::HasCurrent() { return CurrentStore() != nullptr; }

std::unique_ptr<Preferences> Preferences::Install(std::unique_ptr<Preferences> store) {
  // After the swap the parameter holds the previous store, which passes to the caller. Ignoring
  // the result destroys that store and closes its file; the result is null when none was
  // installed.
  std::swap(CurrentStore(), store);
  return store;
}

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
  // A bare file name has no parent path, so there is no folder to create.
  if (file_.has_parent_path() && !FileSystem::CreateDirectories(file_.parent_path())) {
    Log::Error("[Preferences] Can't open the store file " + Quoted(file_) + "; values are kept in memory only");
    return;
  }
  std::string error;
  switch (TryOpen(error)) {
    case OpenResult::Opened:
      // SQLite falls back to reading a file it may not write.
      if (sqlite3_db_readonly(db_, "main") == 1) {
        readOnly_ = true;
        Log::Error("[Preferences] Can't open the store file " + Quoted(file_) +
                   " for writing; its values are read, but nothing can be saved");
      }
      return;
    case OpenResult::Failed: {
      // Never moved aside: the file may be perfectly good, only not ours to write (a folder or a file of
      // another user, a read-only disk). Its values still show; saving is impossible.
      std::string readError;
      // A file that doesn't exist has nothing to read, so the read-only attempts are skipped and
      // the store stays in memory.
      if (FileSystem::Exists(file_) && TryOpenForReading(readError)) {
        Log::Error("[Preferences] Can't open the store file " + Quoted(file_) + " for writing (" + error +
                   "); its values are read, but nothing can be saved");
        return;
      }
      Log::Error("[Preferences] Can't open the store file " + Quoted(file_) + " (" + error +
                 "); values are kept in memory only");
      return;
    }
    case OpenResult::Unreadable:
      break;
  }
  std::string moveError;
  auto aside = MoveAside(moveError);
  if (!aside) {
    Log::Error("[Preferences] The store file " + Quoted(file_) + " is unreadable (" + error +
               ") and can't be moved aside (" + moveError + "); values are kept in memory only");
    return;
  }
  Log::Error("[Preferences] The store file " + Quoted(file_) + " is unreadable (" + error + "); moved it to " +
             Quoted(*aside) + " and started a fresh store");
  // The old file now has another name, so this open creates a new, empty one.
  if (TryOpen(error) != OpenResult::Opened) {
    Close();
    Log::Error("[Preferences] Can't create a fresh store file " + Quoted(file_) + " (" + error +
               "); values are kept in memory only");
  }
}

// Changes made since the last successful Save are lost here, because closing doesn't write them.
Preferences::~Preferences() { Close(); }

// Each step runs only while the ones before it succeeded. A failure leaves db_ null and the map
// empty, so the constructor can try again in another mode.
Preferences::OpenResult Preferences::TryOpen(std::string& error, OpenMode mode) {
  values_.clear();
  error.clear();
  int rc = SQLITE_OK;
  switch (mode) {
    case OpenMode::ReadWrite:
      rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      break;
    case OpenMode::ReadOnly:
      rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
      break;
    case OpenMode::Immutable:
      rc = sqlite3_open_v2(FileUri(file_, "immutable=1").c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
      break;
  }
  // The check comes before Configure, which may write to the file by changing the journal mode and
  // creating the table. The read modes skip Configure for the same reason.
  if (rc == SQLITE_OK) rc = CheckReadable(error);
  if (rc == SQLITE_OK) rc = mode == OpenMode::ReadWrite ? Configure() : PrepareStatements();
  if (rc == SQLITE_OK) rc = LoadValues();
  if (rc == SQLITE_OK) return OpenResult::Opened;
  // CheckReadable may already have given a more exact text, which is kept. The message has to be
  // fetched before Close, since it belongs to the connection.
  if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  values_.clear();
  Close();
  return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
}

bool Preferences::TryOpenForReading(std::string& error) {
  // Set for both attempts and taken back if neither opens the file.
  readOnly_ = true;
  if (TryOpen(error, OpenMode::ReadOnly) == OpenResult::Opened) return true;
  // A store in write-ahead mode needs its index file beside it, which a folder we may not write cannot
  // take. Without a pending journal the file alone holds every saved value, so it is read as it stands; a
  // journal with content holds saves the file lacks, and those are never hidden behind older values.
  std::error_code failure;
  // A missing journal makes file_size report a failure, which counts like an empty one. With a
  // journal of 4096 bytes the immutable attempt is skipped and the method returns false.
  const auto journal = fs::file_size(WithSuffix(file_, "-wal"), failure);
  if ((failure || journal == 0) && TryOpen(error, OpenMode::Immutable) == OpenResult::Opened) return true;
  readOnly_ = false;
  return false;
}

// Only reads the file, so that a file found unreadable is moved aside unchanged.
int Preferences::CheckReadable(std::string& error) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  // A sound file gives the single row "ok"; otherwise the first row describes a problem and
  // becomes the error text. SQLITE_ROW is turned into SQLITE_OK because the code below takes
  // anything else as a failure.
  if (rc == SQLITE_ROW) {
    std::string verdict = ColumnString(check, 0);
    rc = SQLITE_OK;
    if (verdict != "ok") {
      error = "integrity check: " + verdict;
      rc = SQLITE_CORRUPT;
    }
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_OK) return rc;

  // A "preferences" object without our columns is a foreign layout (the SELECT then fails with an error).
  bool taken = false;
  auto note = [](void* flag, int, char**, char**) {
    *static_cast<bool*>(flag) = true;
    return 0;
  };
  rc = sqlite3_exec(db_, "SELECT 1 FROM sqlite_schema WHERE name = 'preferences'", note, &taken, nullptr);
  // Compiling the SELECT is enough to test the column names, and WHERE 0 keeps it from returning
  // rows. A missing column gives SQLITE_ERROR, which IsUnreadable counts as a reason to move the
  // file aside.
  if (rc == SQLITE_OK && taken)
    rc = sqlite3_exec(db_, "SELECT key, value FROM preferences WHERE 0", nullptr, nullptr, nullptr);
  return rc;
}

// The first failing statement ends the setup. The value column has no declared type, so SQLite
// keeps each value as the text, integer or real that was bound, and LoadValues relies on that to
// pick the type. The statements can be compiled only once the table exists.
int Preferences::Configure() {
  // Write-ahead journal with a full sync at every commit: a commit is atomic and, once Save() returns,
  // durable. No busy wait: a file that another process is writing is reported, never waited on.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value)"})
    if (int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) return rc;
  return PrepareStatements();
}

int Preferences::PrepareStatements() {
  // A store read before anything was ever saved has no table yet: it reads as empty.
  bool exists = false;
  auto note = [](void* flag, int, char**, char**) {
    *static_cast<bool*>(flag) = true;
    return 0;
  };
  int rc = sqlite3_exec(db_, "SELECT 1 FROM sqlite_schema WHERE name = 'preferences'", note, &exists, nullptr);
  // Without a table this returns SQLITE_OK and leaves upsert_ null, which LoadValues takes as an
  // empty store.
  if (rc != SQLITE_OK || !exists) return rc;
  const char* upsert =
      "INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
  // In the read modes these are compiled too but never run, since Save refuses a read-only store.
  rc = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?1", -1, &erase_, nullptr);
  return rc;
}

int Preferences::LoadValues() {
  // No statements: a store read before anything was ever saved, which has no table yet.
  if (!upsert_) return SQLITE_OK;
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM preferences", -1, &select, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    // Without this reset the loop would end after one row, because its condition expects
    // SQLITE_OK.
    rc = SQLITE_OK;
    std::string key = ColumnString(select, 0);
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_TEXT:
        values_.insert_or_assign(std::move(key), ColumnString(select, 1));
        break;
      case SQLITE_INTEGER: {
        sqlite3_int64 stored = sqlite3_column_int64(select, 1);
        // An integer in SQLite can have 64 bits: 3000000000 is above the int limit of 2147483647
        // and is skipped. The break leaves only the switch, so the next row is still read, and the
        // skipped row stays in the file until its key is set or deleted.
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) {
          Log::Warning("[Preferences] Ignored the stored value of key " + FileSystem::Quote(key) + ": out of range");
          break;
        }
        values_.insert_or_assign(std::move(key), static_cast<int>(stored));
        break;
      }
      case SQLITE_FLOAT:
        // Floats are saved as doubles, which hold every float exactly, so narrowing gives back the
        // saved value.
        values_.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(select, 1)));
        break;
      case SQLITE_NULL:
        // SQLite stores a NaN as NULL, and only SetFloat(NaN) writes one.
        values_.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
        break;
      default:
        Log::Warning("[Preferences] Ignored the stored value of key " + FileSystem::Quote(key) +
                     ": not a string or a number");
        break;
    }
  }
  sqlite3_finalize(select);
  // SQLITE_DONE is the normal end of the rows; another code makes the whole open fail, so a
  // half-read map is never used.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// May be called repeatedly, as finalizing a null statement does nothing. The statements go before
// the connection they belong to, and the null db_ is how Save knows that no file is open.
void Preferences::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::optional<fs::path> Preferences::MoveAside(std::string& error) {
  fs::path aside = WithSuffix(file_, ".corrupt");
  // Takes the first free name, trying .corrupt, then .corrupt.1, .corrupt.2 and so on, so a file
  // set aside earlier is not overwritten.
  for (int n = 1; FileSystem::Exists(aside); ++n) aside = WithSuffix(file_, ".corrupt." + std::to_string(n));
  std::error_code failure;
  fs::rename(file_, aside, failure);
  // The companions take the new base name, as in .corrupt-wal, so they still belong to the moved
  // file. Left behind, an old journal would lie beside the fresh store under the name SQLite looks
  // for.
  for (std::string_view suffix : kCompanionSuffixes) {
    if (failure) break;
    fs::path companion = WithSuffix(file_, suffix);
    if (FileSystem::Exists(companion)) fs::rename(companion, WithSuffix(aside, suffix), failure);
  }
  if (failure) {
    error = failure.message();
    return std::nullopt;
  }
  return aside;
}

bool Preferences::Execute(const char* sql, std::string& error) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

bool Preferences::SaveChanges(std::string& error) {
  // Takes the write lock at the start, so a file that another connection is writing makes the save
  // fail before any row is touched.
  if (!Execute("BEGIN IMMEDIATE", error)) return false;
  // Emptying the table comes before the single keys. After DeleteAll and then SetInt("a", 1), the
  // old rows go first and "a" is inserted after them.
  bool ok = !clearAll_ || Execute("DELETE FROM preferences", error);
  for (auto key = changed_.begin(); ok && key != changed_.end(); ++key) {
    auto value = values_.find(*key);
    // A noted key that is no longer in the map was deleted, so its row is erased.
    sqlite3_stmt* statement = value != values_.end() ? upsert_ : erase_;
    // SQLITE_STATIC means SQLite doesn't copy the bytes; they must stay in place until the
    // statement has run. Neither the map nor the noted keys change during this loop.
    sqlite3_bind_text64(statement, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value != values_.end()) {
      if (auto* text = std::get_if<std::string>(&value->second))
        sqlite3_bind_text64(statement, 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
      else if (auto* number = std::get_if<int>(&value->second))
        sqlite3_bind_int(statement, 2, *number);
      else
        sqlite3_bind_double(statement, 2, static_cast<double>(std::get<float>(value->second)));
    }
    ok = sqlite3_step(statement) == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(db_);
    // The same two statements serve every key, so each is reset before its next use, after the
    // error text has been read.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  if (ok) ok = Execute("COMMIT", error);
  // Autocommit is off while a transaction is open. Some errors make SQLite roll back by itself,
  // and then there is nothing left to undo. The rollback gets its own error string so that the
  // first cause is the one reported.
  if (!ok && !sqlite3_get_autocommit(db_)) {
    std::string ignored;
    Execute("ROLLBACK", ignored);
  }
  return ok;
}

bool Preferences::Save() {
  assert(owner_.IsCurrent() && "Preferences are used from the thread that opened them only");
  // With nothing to write this succeeds even for a store that is read-only or kept in memory.
  if (changed_.empty() && !clearAll_) return true;
  if (!db_) {
    Log::Error("[Preferences] Can't save: the store file " + Quoted(file_) +
               " is not open; values are kept in memory only");
    return false;
  }
  if (readOnly_) {
    Log::Error("[Preferences] Can't save: the store file " + Quoted(file_) + " can only be read");
    return false;
  }
  std::string error;
  if (!SaveChanges(error)) {
    Log::Error("[Preferences] Can't save to " + Quoted(file_) + ": " + error);
    return false;
  }
  // Reached only after the commit; a failed save keeps the noted keys, so a later Save tries them
  // again.
  changed_.clear();
  clearAll_ = false;
  return true;
}

template <class T>
T Preferences::Get(std::string_view key, T defaultValue) const {
  assert(owner_.IsCurrent() && "Preferences are used from the thread that opened them only");
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Types are not converted: after SetInt("volume", 1), GetFloat("volume", 0.5f) returns 0.5.
  if (auto* value = std::get_if<T>(&it->second)) return *value;
  return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue));
}

int Preferences::GetInt(std::string_view key, int defaultValue) const { return Get(key, defaultValue); }

float Preferences::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }

void Preferences::Set(std::string_view key, Value value) {
  assert(owner_.IsCurrent() && "Preferences are used from the thread that opened them only");
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
  // Noted even when the new value equals the old one; the file is not touched before Save.
  changed_.emplace(key);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

bool Preferences::HasKey(std::string_view key) const {
  assert(owner_.IsCurrent() && "Preferences are used from the thread that opened them only");
  return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
  assert(owner_.IsCurrent() && "Preferences are used from the thread that opened them only");
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  // Noted even if the map lacks the key, because the file may hold a row that LoadValues skipped,
  // and Save then erases it.
  changed_.emplace(key);
}

void Preferences::DeleteAll() {
  assert(owner_.IsCurrent() && "Preferences are used from the thread that opened them only");
  values_.clear();
  // Earlier pending changes are pointless once the whole table is to be emptied. Keys set from now
  // on are noted afresh and written after the emptying.
  changed_.clear();
  clearAll_ = true;
}

// Puts a store of its own in the current slot and holds the one it replaced, which may be null.
ScopedPreferences::ScopedPreferences()
    : folder_("glimmerhold-prefs"), previous_(Preferences::Install(std::make_unique<Preferences>(FilePath()))) {}

// The scoped store comes back from Install and is destroyed here, so its file is closed before
// folder_ is destroyed.
ScopedPreferences::~ScopedPreferences() { Preferences::Install(std::move(previous_)); }

Preferences& ScopedPreferences::Reopen() {
  // Closes the old store before the file is opened again, so the new one shows only what was
  // saved.
  Preferences::Install(nullptr);
  return Preferences::Open(FilePath());
}

}  // namespace engine
