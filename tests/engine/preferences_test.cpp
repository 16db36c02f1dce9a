/*
 * Exercises a typed key-value store kept in a SQLite file: changes are visible in memory at once
 * and reach the file only through Save. Restarts are played by opening the same file again, and
 * crashes by a child process that exits early, at a chosen file operation if the KillingVfs shim
 * is installed in it. The remaining tests give the store a damaged, empty, blocked, read-only or
 * locked file and check what it logs, what it leaves on the disk and which changes it still holds.
 * Tests that use the process-wide current store put the previous one back.
 */
#include "engine/preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "child_process.h"
#include "engine/file_system.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Counts the steps by which SQLite changes files (writes, truncations, syncs, deletions) and kills the
// process just before the chosen one, as a crash at that moment would.
class KillingVfs {
 public:
  // Differs from the 0 and 1 that the crash test's child returns for a Save that worked or failed,
  // so a kill can't be mistaken for either.
  static constexpr int kKilled = 77;

  // Becomes this process's default file layer; nothing is killed until Arm().
  static void Install() {
    // Call this once per process: a second call would find the shim itself as the default and make
    // it its own base, so that every forwarded call would recurse.
    base_ = sqlite3_vfs_find(nullptr);
    // Copying the whole struct keeps the base layer's functions for everything not replaced below,
    // such as sleeping, randomness and the clock.
    vfs_ = *base_;
    vfs_.zName = "killing";
    // SQLite allocates szOsFile bytes for each file it opens. Asking for both sizes leaves room
    // for the base layer's own file object right behind the shim's header, where Open puts it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.xOpen = Open;
    // The lambdas in this function capture nothing, because SQLite takes plain function pointers.
    // They pass on base_ instead of the argument, so the base layer gets its own object and not
    // the shim.
    vfs_.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
      Step();
      return base_->xDelete(base_, name, syncDir);
    };
    vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
      return base_->xAccess(base_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
      return base_->xFullPathname(base_, name, n, out);
    };
    // A connection picks its file layer when it is opened, so a store opened before this call
    // would not be counted.
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Counts from one: Arm(1) dies before the first change, Arm(3) lets two through and dies before
  // the third. Zero means not armed.
  static void Arm(int stepsBeforeKill) { remaining_ = stepsBeforeKill; }

 private:
  // SQLite hands out sqlite3_file pointers that are cast to this type, so base has to stay the
  // first member.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };

  // Call it before the real operation. With remaining_ at 2, the first call lowers it to 1 and
  // returns, and the second reaches 0 and exits with its change not made. _exit runs no
  // destructors or exit handlers, so nothing gets to close or tidy the database.
  static void Step() {
    if (remaining_ > 0 && --remaining_ == 0) ::_exit(kKilled);
  }
  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<File*>(file);
    // The base layer's file object starts directly after the header, in the space reserved through
    // szOsFile.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    int rc = base_->xOpen(base_, name, shim->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, even if opening it failed. Mirroring
    // the base layer's choice keeps xClose from being forwarded through a null table.
    shim->base.pMethods = shim->real->pMethods ? &kMethods : nullptr;
    return rc;
  }

  // Version 3 tells SQLite that the shared memory and xFetch entries are present; its write-ahead
  // log needs the shared memory ones. Only writing, truncating and syncing call Step here, since
  // reads and locks leave the content of the file as it is.
  static constexpr sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
      [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); },
      [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        Step();
        return Real(f)->pMethods->xWrite(Real(f), in, n, at);
      },
      [](sqlite3_file* f, sqlite3_int64 size) {
        Step();
        return Real(f)->pMethods->xTruncate(Real(f), size);
      },
      [](sqlite3_file* f, int flags) {
        Step();
        return Real(f)->pMethods->xSync(Real(f), flags);
      },
      [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
      [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
      [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); },
      [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); },
  };

  // SQLite keeps the pointer to the registered vfs_, so it has to live as long as the process uses
  // SQLite; a static does.
  static inline sqlite3_vfs* base_ = nullptr;
  static inline sqlite3_vfs vfs_{};
  static inline int remaining_ = 0;
};

void WriteRawFile(const fs::path& path, std::string_view content) { std::ofstream(path, std::ios::binary) << content; }

// An absent file reads as a fixed marker, so a comparison of before and after also notices a file
// that appeared or vanished.
std::string ReadFile(const fs::path& path) { return FileSystem::ReadAllText(path).value_or("<missing>"); }

// Runs one statement on the file through a connection of its own; the first column of the first row.
std::string Query(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  std::string result;
  // A statement that fails and one that yields no row both give an empty string. The text belongs
  // to the statement, so it is copied into result before the finalize below frees it.
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

class PreferencesTest : public ::testing::Test {
 protected:
  Preferences& Store() { return scope_.Store(); }
  // Gives a store read anew from the file. The tests carry on with the reference returned here and
  // no longer use the one they had before.
  Preferences& Restart() { return scope_.Reopen(); }

  ScopedPreferences scope_;
};

TEST_F(PreferencesTest, ValuesAreVisibleAtOnceAndMissingKeysGiveTheDefault) {
  auto& prefs = Store();
  EXPECT_EQ(prefs.GetString("UserID"), "");
  EXPECT_EQ(prefs.GetString("Language", "English"), "English");
  EXPECT_EQ(prefs.GetInt("Timestamp"), 0);
  EXPECT_EQ(prefs.GetInt("LocalizationVersion", -1), -1);
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.f);
  // The reads above must not have created the key. HasKey is also the way to tell a missing number
  // from a stored 0.
  EXPECT_FALSE(prefs.HasKey("UserID"));

  prefs.SetString("UserID", "u-42");
  prefs.SetInt("Timestamp", 1700000000);
  prefs.SetFloat("Volume", 0.25f);
  EXPECT_EQ(prefs.GetString("UserID"), "u-42");
  EXPECT_EQ(prefs.GetInt("Timestamp"), 1700000000);
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.25f);
  EXPECT_TRUE(prefs.HasKey("Volume"));

  prefs.DeleteKey("Volume");
  EXPECT_FALSE(prefs.HasKey("Volume"));
  EXPECT_EQ(prefs.GetFloat("Volume", 1.f), 1.f);
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("UserID"));
  EXPECT_FALSE(prefs.HasKey("Timestamp"));
}

TEST_F(PreferencesTest, ReadingAKeyOfAnotherTypeGivesTheDefault) {
  auto& prefs = Store();
  prefs.SetString("text", "12");
  prefs.SetInt("integer", 12);
  prefs.SetFloat("float", 12.f);
  // Runs on the values in memory and again after a restart, so the type has to be saved along with
  // the value. The text "12" is not parsed as a number, nor is the integer 12 converted to a
  // float.
  auto check = [](Preferences& store) {
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1.f), -1.f);
    EXPECT_EQ(store.GetString("integer", "none"), "none");
    EXPECT_EQ(store.GetFloat("integer", -1.f), -1.f);
    EXPECT_EQ(store.GetString("float", "none"), "none");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_TRUE(store.HasKey("text") && store.HasKey("integer") && store.HasKey("float"));
  };
  check(prefs);
  ASSERT_TRUE(prefs.Save());
  check(Restart());
  // Setting with another type replaces the value and its type.
  auto& store = Preferences::Current();
  store.SetInt("text", 5);
  EXPECT_EQ(store.GetInt("text"), 5);
  EXPECT_EQ(store.GetString("text", "none"), "none");
}

TEST_F(PreferencesTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
  auto& prefs = Store();
  prefs.SetString("GameState", R"({"JSonVersion":5})");
  prefs.SetString("UserID", "u-1");
  prefs.SetInt("Timestamp", 7);
  ASSERT_TRUE(prefs.Save());
  // These two changes come after the last Save, so the restart has to bring back 7 and "u-1".
  prefs.SetInt("Timestamp", 8);
  prefs.DeleteKey("UserID");

  auto& reopened = Restart();
  EXPECT_EQ(reopened.GetString("GameState"), R"({"JSonVersion":5})");
  EXPECT_EQ(reopened.GetString("UserID"), "u-1");
  EXPECT_EQ(reopened.GetInt("Timestamp"), 7);

  // These keys were loaded from the file, not set in this session, so the deletions have to reach
  // existing rows. Language is set after DeleteAll and must outlive it: one Save keeps the order
  // of the changes.
  reopened.DeleteKey("UserID");
  reopened.DeleteAll();
  reopened.SetString("Language", "Russian");
  ASSERT_TRUE(reopened.Save());
  auto& cleared = Restart();
  EXPECT_FALSE(cleared.HasKey("GameState"));
  EXPECT_FALSE(cleared.HasKey("UserID"));
  EXPECT_FALSE(cleared.HasKey("Timestamp"));
  EXPECT_EQ(cleared.GetString("Language"), "Russian");

  cleared.DeleteKey("Language");
  ASSERT_TRUE(cleared.Save());
  EXPECT_FALSE(Restart().HasKey("Language"));
}

TEST_F(PreferencesTest, NumbersKeepTheirExactValue) {
  // Values that are easily lost on the way through text or a database: the smallest denormal needs
  // full precision, and SQLite turns a NaN bound as a double into NULL.
  const float floats[] = {0.1f, -0.f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  const int ints[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};
  auto& prefs = Store();
  for (std::size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
  for (std::size_t i = 0; i < std::size(ints); ++i) prefs.SetInt("i" + std::to_string(i), ints[i]);
  ASSERT_TRUE(prefs.Save());
  auto& reopened = Restart();
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    // The default of 42 is none of the stored values, so a lost key can't pass for a zero.
    float value = reopened.GetFloat("f" + std::to_string(i), 42.f);
    if (std::isnan(floats[i])) {
      EXPECT_TRUE(std::isnan(value)) << i;
    } else {
      EXPECT_EQ(value, floats[i]) << i;
      // -0.f == 0.f holds, so only the sign bit shows whether the minus survived.
      EXPECT_EQ(std::signbit(value), std::signbit(floats[i])) << i;
    }
  }
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reopened.GetInt("i" + std::to_string(i)), ints[i]);
}

TEST_F(PreferencesTest, KeysAndValuesWithSqlMetacharactersAreStoredVerbatim) {
  // The explicit length 10 keeps the zero byte and what follows it in the key. Cut at that byte it
  // would collide with the separate key "nul". The empty string is a key like the others.
  const std::string keys[] = {
      "it's",
      "\"quoted\"",
      "x'); DROP TABLE preferences; --",
      "a' OR '1'='1",
      "%_*?[]",
      "line\nbreak\ttab",
      "",
      "Sprache \xC3\xA4\xE2\x82\xAC",
      std::string("nul\0inside", 10),
      "nul",
  };
  auto& prefs = Store();
  for (const auto& key : keys) prefs.SetString(key, "value of " + key + "'\"; --");
  ASSERT_TRUE(prefs.Save());
  auto& reopened = Restart();
  for (const auto& key : keys) EXPECT_EQ(reopened.GetString(key), "value of " + key + "'\"; --") << key;
  // One row per key, 10 in all: no two keys were merged, and the table outlived the key that
  // contains a DROP TABLE.
  EXPECT_EQ(Query(scope_.FilePath(), "SELECT count(*) FROM preferences"), std::to_string(std::size(keys)));

  // Pasted into a DELETE statement as text, this key would make the condition true for every row;
  // 9 rows have to remain.
  reopened.DeleteKey("a' OR '1'='1");
  ASSERT_TRUE(reopened.Save());
  EXPECT_EQ(Restart().GetString("it's"), "value of it's'\"; --") << "a delete touches its own key only";
  EXPECT_EQ(Query(scope_.FilePath(), "SELECT count(*) FROM preferences"), std::to_string(std::size(keys) - 1));
}

// A killed program: what it set reaches the file only through a Save() that returned.
TEST_F(PreferencesTest, AKilledProgramKeepsExactlyWhatItSaved) {
  Store().SetString("GameState", "saved before");
  ASSERT_TRUE(Store().Save());
  const fs::path file = scope_.FilePath();
  // Takes the fixture's store out of use before children open the same file; an SQLite connection
  // must not be carried into a forked process.
  Preferences::Install(nullptr);

  struct Case {
    bool save;
    std::string expected;
  };
  // The order matters: the case without a Save expects the file as the parent left it, and the
  // second case overwrites it.
  for (const auto& c : {Case{false, "saved before"}, Case{true, "saved by the child"}}) {
    int code = RunInChild([&] {
      Preferences prefs(file);
      prefs.SetString("GameState", "saved by the child");
      prefs.SetInt("Timestamp", 3);
      if (c.save && !prefs.Save()) return 1;
      // Returning destroys prefs, so this value also shows that closing a store doesn't save what
      // is pending.
      prefs.SetString("GameState", "set after the save");
      return 0;
    });
    ASSERT_EQ(code, 0);
    Preferences reopened(file);
    EXPECT_EQ(reopened.GetString("GameState"), c.expected);
    EXPECT_EQ(reopened.GetInt("Timestamp"), c.save ? 3 : 0);
  }
}

TEST(PreferencesCrashTest, AKillAtAnyStepOfSaveLeavesTheOldOrTheNewValues) {
  TempFolder folder;
  const fs::path file = folder / Preferences::kFileName;
  // The optionals tell an absent key from an empty or zero value, since UserID exists only before
  // the save and Volume only after it.
  struct Snapshot {
    std::string gameState;
    std::optional<std::string> userId;
    int timestamp = 0;
    std::optional<float> volume;
    bool operator==(const Snapshot&) const = default;
  };
  auto read = [&] {
    Preferences prefs(file);
    Snapshot s{prefs.GetString("GameState"), std::nullopt, prefs.GetInt("Timestamp"), std::nullopt};
    if (prefs.HasKey("UserID")) s.userId = prefs.GetString("UserID");
    if (prefs.HasKey("Volume")) s.volume = prefs.GetFloat("Volume");
    return s;
  };
  // Large enough for the game state to span many pages of the file.
  const Snapshot before{std::string(40000, 'o'), "u-old", 1, std::nullopt};
  // Differs from `before` by a replaced, a deleted, a changed and an added key. A half-applied
  // save, such as the new game state with "u-old" still there, therefore equals neither snapshot.
  const Snapshot after{std::string(45000, 'n'), std::nullopt, 2, 0.5f};

  LogCapture log;
  int killedOld = 0, killedNew = 0;
  // Each round starts from the old values and kills one step later than the last. If the child
  // makes 12 steps, rounds 1 to 12 are killed and round 13 completes and ends the loop.
  for (int step = 1;; ++step) {
    ASSERT_LT(step, 1000) << "Save never completed";
    // The side files have to go too: a journal left by the killed child could otherwise be applied
    // to the next round's file.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fs::path(file.string() + suffix));
    {
      // The inner scope closes this store before the child opens the same file.
      Preferences prefs(file);
      prefs.SetString("GameState", before.gameState);
      prefs.SetString("UserID", *before.userId);
      prefs.SetInt("Timestamp", before.timestamp);
      ASSERT_TRUE(prefs.Save());
    }
    int code = RunInChild([&] {
      KillingVfs::Install();
      Preferences prefs(file);
      prefs.SetString("GameState", after.gameState);
      prefs.DeleteKey("UserID");
      prefs.SetInt("Timestamp", after.timestamp);
      prefs.SetFloat("Volume", *after.volume);
      // Armed only now, so the steps of opening the store don't count. The count runs on while
      // prefs is destroyed after Save, so a kill may also land in the closing work, when the new
      // values are already stored.
      KillingVfs::Arm(step);
      return prefs.Save() ? 0 : 1;
    });
    // Opening the file again lets SQLite recover from whatever the kill left behind, as the next
    // start of a program would.
    Snapshot found = read();
    if (code == 0) {
      EXPECT_TRUE(found == after) << "a completed Save is on the disk";
      break;
    }
    ASSERT_EQ(code, KillingVfs::kKilled) << "step " << step;
    ASSERT_TRUE(found == before || found == after) << "torn store after a kill at step " << step;
    (found == before ? killedOld : killedNew)++;
  }
  // Shows that the kills really interrupted a save. Had the shim not been in use, the first round
  // would have completed and this count would be zero.
  EXPECT_GT(killedOld, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a killed save never looks like a damaged store";
}

class PreferencesFileTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  // Initialised from folder_, so it has to be declared after it.
  fs::path file_ = folder_ / Preferences::kFileName;
  LogCapture log_;
};

TEST_F(PreferencesFileTest, AnUnreadableStoreIsMovedAsideReportedAndReplaced) {
  {
    // A genuine store of many pages, from which the truncated and the damaged files are made. It
    // is closed before it is read, so that the main file holds all of it.
    Preferences saved(folder_ / "model.db");
    saved.SetString("GameState", std::string(100000, 'g'));
    ASSERT_TRUE(saved.Save());
  }
  const std::string model = ReadFile(folder_ / "model.db");
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"not a database", [&] { WriteRawFile(file_, "this is not a preferences store\n"); }},
      {"truncated", [&] { WriteRawFile(file_, model.substr(0, model.size() / 2)); }},
      {"damaged pages",
       [&] {
         std::string damaged = model;
         // The first 4096 bytes, which include SQLite's header, stay intact: the file still looks
         // like a database at its start and is broken only further in.
         for (std::size_t i = 4096; i < damaged.size(); i += 7) damaged[i] = '\x5a';
         WriteRawFile(file_, damaged);
       }},
      {"foreign layout",
       [&] {
         sqlite3* db = nullptr;
         sqlite3_open(file_.c_str(), &db);
         // A sound database whose table has the expected name but other columns; it has to be
         // treated like a damaged one.
         sqlite3_exec(db, "CREATE TABLE preferences(name, data)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  int moved = 0;
  for (const auto& c : cases) {
    c.damage();
    // Read before the store is opened, because opening moves the file away.
    const std::string damaged = ReadFile(file_);
    log_.Clear();
    {
      Preferences prefs(file_);
      EXPECT_TRUE(prefs.IsPersistent()) << c.what;
      EXPECT_FALSE(prefs.HasKey("GameState")) << c.what;
      prefs.SetString("UserID", "fresh");
      EXPECT_TRUE(prefs.Save()) << c.what;
    }
    // The files moved aside stay in the folder, so each case needs a new name: ".corrupt", then
    // ".corrupt.1", ".corrupt.2" and ".corrupt.3".
    const fs::path aside = file_.string() + (moved == 0 ? ".corrupt" : ".corrupt." + std::to_string(moved));
    ++moved;
    EXPECT_TRUE(ReadFile(aside) == damaged) << c.what << ": the unreadable file is kept, byte for byte";
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u) << c.what;
    EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "is unreadable")) << c.what;
    EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "moved it to '" + aside.string() + "'")) << c.what;
    EXPECT_EQ(Preferences(file_).GetString("UserID"), "fresh") << c.what;
    fs::remove(file_);
  }
}

TEST_F(PreferencesFileTest, AnEmptyFileIsAFreshStore) {
  // SQLite takes a file of zero length for a new database, so nothing is moved aside or logged.
  WriteRawFile(file_, "");
  Preferences prefs(file_);
  EXPECT_TRUE(prefs.IsPersistent());
  EXPECT_FALSE(FileSystem::Exists(file_.string() + ".corrupt"));
  EXPECT_EQ(log_.Lines().size(), 0u);
}

TEST_F(PreferencesFileTest, AFileThatCannotBeOpenedIsLeftAloneAndSavesFail) {
  // Makes a directory at the store's own path, which SQLite can't open as a file. Unlike a damaged
  // store, it must stay where it is.
  fs::create_directories(file_ / "in-the-way");
  Preferences prefs(file_);
  EXPECT_FALSE(prefs.IsPersistent());
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "[Preferences] Can't open the store file"));
  EXPECT_TRUE(FileSystem::IsDirectory(file_ / "in-the-way"));
  EXPECT_FALSE(FileSystem::Exists(file_.string() + ".corrupt"));

  prefs.SetInt("Timestamp", 4);
  EXPECT_EQ(prefs.GetInt("Timestamp"), 4) << "values still work in memory";
  log_.Clear();
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "[Preferences] Can't save"));
}

// Runs `body` in a child that may not write `folder`: as root it becomes the unprivileged user "nobody" (the
// folder and its files stay root's, readable by all), otherwise it takes the write permission off the folder.
int RunWithoutWritePermission(const fs::path& folder, const std::function<int()>& body) {
  const bool root = ::geteuid() == 0;
  fs::permissions(folder, root ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec
                               : fs::perms::owner_read | fs::perms::owner_exec);
  const int code = RunInChild([&] {
    // The group goes first, since a process that has given up root may no longer change it. Exit
    // code 90 is none of the codes that the test's body returns.
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 90;
    return body();
  });
  // The caller's next case writes to the same folder, so the permission has to come back whatever
  // the child returned.
  fs::permissions(folder, fs::perms::owner_all);
  return code;
}

TEST_F(PreferencesFileTest, AStoreThatCanBeReadButNotWrittenShowsItsValuesAndEverySaveFails) {
  struct Case {
    const char* what;
    bool pendingJournal;  // the last run was killed after its save: the newest values are in the journal
  };
  for (const Case& c : {Case{"closed store", false}, Case{"store with a pending journal", true}}) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_.string() + suffix);
    {
      Preferences saved(file_);
      saved.SetString("GameState", "progress");
      saved.SetInt("Timestamp", 7);
      ASSERT_TRUE(saved.Save());
    }
    if (c.pendingJournal) {
      // Closing the last connection would normally move the journal's content into the main file
      // and delete the journal, so the child has to leave without running the destructor of prefs.
      ASSERT_EQ(RunInChild([&]() -> int {
                  Preferences prefs(file_);
                  prefs.SetString("GameState", "newest progress");
                  ::_exit(prefs.Save() ? 0 : 1);  // killed right after: the store is never closed
                }),
                0);
      // Without a filled journal this case would only repeat the first one.
      ASSERT_GT(fs::file_size(file_.string() + "-wal"), 0u) << c.what;
    }
    // Readable by all whatever the umask, as a data folder of another user would be.
    for (const char* suffix : {"", "-wal", "-shm"})
      if (FileSystem::Exists(file_.string() + suffix))
        fs::permissions(file_.string() + suffix, fs::perms::owner_read | fs::perms::owner_write |
                                                     fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadFile(file_) + ReadFile(file_.string() + "-wal");
    const std::string expected = c.pendingJournal ? "newest progress" : "progress";
    // Each check its own exit code, so that a failure names what went wrong.
    const int code = RunWithoutWritePermission(folder_.Path(), [&] {
      LogCapture log;
      Preferences prefs(file_);
      if (!prefs.IsPersistent() || !prefs.IsReadOnly()) return 2;
      if (prefs.GetString("GameState") != expected || prefs.GetInt("Timestamp") != 7) return 3;
      if (log.Count(LogLevel::Error) != 1 || !log.ContainsSubstring(LogLevel::Error, "nothing can be saved")) return 4;
      // With no changes pending, Save succeeds even on a read-only store.
      if (!prefs.Save()) return 5;  // nothing to write yet
      prefs.SetString("GameState", "lost");
      // Tried twice because a failed Save has to keep its changes: had the first one dropped them,
      // the second would have nothing to write and would succeed.
      for (int attempt = 0; attempt < 2; ++attempt) {
        log.Clear();
        if (prefs.Save()) return 6;
        if (!log.ContainsSubstring(LogLevel::Error, "[Preferences] Can't save: the store file")) return 7;
      }
      return 0;
    });
    EXPECT_EQ(code, 0) << c.what << " (2: not read-only, 3: values, 4: open report, 5-7: saves)";
    EXPECT_EQ(ReadFile(file_) + ReadFile(file_.string() + "-wal"), before) << c.what << ": byte for byte unchanged";
    EXPECT_FALSE(FileSystem::Exists(file_.string() + ".corrupt")) << c.what;
  }
}

TEST_F(PreferencesFileTest, ASaveBlockedByAnotherWriterFailsAndKeepsItsChanges) {
  Preferences prefs(file_);
  prefs.SetString("UserID", "u-1");
  ASSERT_TRUE(prefs.Save());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without changing anything, and holds it until
  // the ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs.SetString("UserID", "u-2");
  prefs.SetInt("Timestamp", 9);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "[Preferences] Can't save to"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(Preferences(file_).GetString("UserID"), "u-1") << "the failed save changed nothing";
  EXPECT_TRUE(prefs.Save()) << "the changes were kept for the next save";
  Preferences reopened(file_);
  EXPECT_EQ(reopened.GetString("UserID"), "u-2");
  EXPECT_EQ(reopened.GetInt("Timestamp"), 9);
}

TEST(PreferencesCurrentTest, TheCurrentStoreIsInstalledAndRestored) {
  // Holds whatever store was current, so that the last line can put it back; until then there is
  // none, and Current throws.
  auto previous = Preferences::Install(nullptr);
  EXPECT_FALSE(Preferences::HasCurrent());
  EXPECT_THROW(Preferences::Current(), std::logic_error);
  {
    ScopedPreferences outer;
    outer.Store().SetString("Language", "English");
    {
      // Scopes nest: the inner one becomes current with a file of its own, and its end makes the
      // outer one current again.
      ScopedPreferences inner;
      EXPECT_NE(inner.FilePath(), outer.FilePath());
      EXPECT_FALSE(Preferences::Current().HasKey("Language"));
    }
    EXPECT_EQ(Preferences::Current().GetString("Language"), "English");
    EXPECT_EQ(Preferences::Current().FilePath(), outer.FilePath());
  }
  EXPECT_FALSE(Preferences::HasCurrent());

  TempFolder folder;
  auto& opened = Preferences::Open(folder / "nested/data/preferences.db");
  EXPECT_EQ(&opened, &Preferences::Current());
  EXPECT_TRUE(opened.IsPersistent()) << "the store's folder is created";
  // Replaces the store in `folder` before the folder itself goes at the end of the test; `opened`
  // must not be used after this.
  Preferences::Install(std::move(previous));
}

}  // namespace
}  // namespace engine
