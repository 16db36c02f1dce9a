/*
 * Checks the static localization table from loading and lookup to merging, updates and change
 * events. The first use loads it: the packaged CSV replaces the persistent copy when their
 * versions differ, that copy is read, and the saved language picks the column. Because this state
 * is static, each test gets its own folder, preferences and ScopedLocalization. Restart drops the
 * table but keeps files and preferences, as a new run would. Tests that begin with LoadTable start
 * from a table in memory and need no packaged files.
 */
#include "app/localization/localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/temp_folder.h"
#include "tests/app/localization/text_bytes.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

using testing::Bytes;

// English is the first column, which makes it the fallback for an unknown saved language.
constexpr std::string_view kTable =
    "KEY,English,Russian\n"
    "HELLO,Hi,Privet\n"
    "BYE,Bye,Poka\n";

class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() { engine::FileSystem::SetPersistentDataPath(folder_ / "data"); }
  // This body runs before the members are destroyed, so the data path no longer points into
  // folder_ when that folder goes.
  ~LocalizationTest() override { engine::FileSystem::SetPersistentDataPath(previousDataPath_); }

  // Binary mode keeps the line ends as given, which the byte comparisons with Copy depend on.
  void Package(const fs::path& name, std::string_view content) {
    const fs::path path = folder_ / "assets" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // Puts a persistent copy in place as if an earlier run had written it. The version that belongs
  // to it is not set here; a test has to store it in the preferences.
  void WriteCopy(std::string_view content) {
    fs::create_directories(Localization::PathToPersistentFile().parent_path());
    std::ofstream(Localization::PathToPersistentFile(), std::ios::binary) << content;
  }
  std::optional<std::string> Copy() { return engine::FileSystem::ReadAllText(Localization::PathToPersistentFile()); }
  engine::Preferences& Prefs() { return prefs_.Store(); }
  // A new run of the program: saved preferences and files stay, the table is gone.
  void Restart() {
    // Save must come before Reopen, or preferences set since the last save would not reach the
    // next run.
    Prefs().Save();
    prefs_.Reopen();
    localization_.reset();
    localization_.emplace();
  }
  // ASSERT_TRUE leaves only this helper: after a failed load the test is marked as failed but goes
  // on.
  void LoadTable(std::string_view csv) { ASSERT_TRUE(Localization::LoadCSV(Bytes(csv))); }

  // The order of these members matters. folder_ comes first because resources_ needs its path, and
  // previousDataPath_ reads the global data path before the constructor body replaces it.
  engine::TempFolder folder_;
  fs::path previousDataPath_ = engine::FileSystem::PersistentDataPath();
  engine::ScopedResourceRoot resources_{folder_ / "assets"};
  engine::ScopedPreferences prefs_;
  std::optional<ScopedLocalization> localization_{std::in_place};
  engine::LogCapture log_;
};

TEST_F(LocalizationTest, LookupsFollowTheFallbackChain) {
  // A row named by a key plus " Controller" is tried before the key's own row. SHORT and "PART
  // Controller" have two cells under a header of three, so they are the two rows that warn.
  LoadTable(
      "KEY,English,Russian\n"
      "HELLO,Hi,Privet\n"
      "EMPTY_RU,Only English,\n"
      "SHORT,Short\n"
      "SWITCH,Plain,Plain ru\n"
      "SWITCH Controller,Pad,Pad ru\n"
      "BLANK,Plain,Plain ru\n"
      "BLANK Controller,,\"\"\n"
      "PART,Plain,Plain ru\n"
      "PART Controller,Pad\n"
      "PART_EMPTY,Plain,Plain ru\n"
      "PART_EMPTY Controller,,\n");
  // In these rows a cell that is present but empty is shown as it is, and only an absent one falls
  // back. "BLANK Controller" ends in a quoted empty cell, so Russian BLANK is empty. "PART_EMPTY
  // Controller" ends in a bare comma, which gives no Russian text, so Russian gets "Plain ru",
  // while its English cell is there and empty. An unknown key comes back as itself, and an empty
  // key gives nullopt.
  const struct {
    const char* language;
    std::string_view key;
    std::optional<std::string> expected;
  } cases[] = {
      {"Russian", "HELLO", "Privet"}, {"English", "HELLO", "Hi"},        {"Russian", "EMPTY_RU", "Only English"},
      {"Russian", "SHORT", "Short"},  {"Russian", "SWITCH", "Pad ru"},   {"English", "SWITCH", "Pad"},
      {"Russian", "BLANK", ""},       {"Russian", "MISSING", "MISSING"}, {"Russian", "", std::nullopt},
      // A controller row without a text for the language is no text there: the key's own one is used.
      {"Russian", "PART", "Plain ru"},   {"English", "PART", "Pad"},
      {"Russian", "PART_EMPTY", "Plain ru"}, {"English", "PART_EMPTY", ""},
  };
  for (const auto& c : cases) {
    Localization::language(c.language);
    EXPECT_EQ(Localization::Get(c.key), c.expected) << c.language << " " << c.key;
    EXPECT_EQ(Localization::Localize(c.key), c.expected) << c.language << " " << c.key;
  }
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log_.Messages(LogLevel::Warning),
            (std::vector<std::string>{"Localization table line 4: the record has 2 cells, the header 3",
                                      "Localization table line 10: the record has 2 cells, the header 3"}))
      << "a trailing comma is an empty last text; a record without it is short, a controller row too";
}

TEST_F(LocalizationTest, OverridesWinOverBothTablesAndSingleTextsComeLast) {
  LoadTable(kTable);
  Localization::language("Russian");
  // Set without a language keeps its text apart from the loaded table, so the second call does not
  // change the Russian text of HELLO.
  Localization::Set("OLD_ONLY", "old");
  Localization::Set("HELLO", "old hello");
  EXPECT_EQ(Localization::Get("OLD_ONLY"), "old");
  EXPECT_EQ(Localization::Get("HELLO"), "Privet") << "the multi-language table comes before single texts";

  // Replacements are searched before the loaded table, and a Controller replacement before the
  // plain one. An empty text removes a replacement instead of showing nothing, so HELLO goes back
  // to "Override".
  Localization::ReplaceKey("HELLO", "Override");
  EXPECT_EQ(Localization::Get("HELLO"), "Override");
  Localization::ReplaceKey("HELLO Controller", "Pad override");
  EXPECT_EQ(Localization::Get("HELLO"), "Pad override");
  Localization::ReplaceKey("HELLO Controller", "");
  EXPECT_EQ(Localization::Get("HELLO"), "Override");
  Localization::ClearReplacements();
  EXPECT_EQ(Localization::Get("HELLO"), "Privet");
}

TEST_F(LocalizationTest, TheSavedLanguagePicksTheColumnOfTheFirstLoad) {
  Package("Localization.csv", kTable);
  Package("LocalizationVersion.txt", "1");
  // Nothing is loaded yet: the first Get does that, so the saved language has to be stored before
  // it. Language names are matched with their case, as the last check shows.
  Prefs().SetString("Language", "Russian");
  EXPECT_EQ(Localization::Get("HELLO"), "Privet");
  EXPECT_EQ(Localization::language(), "Russian");
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Russian"}));
  EXPECT_TRUE(Localization::HasLanguage("Russian"));
  EXPECT_FALSE(Localization::HasLanguage("russian"));
}

TEST_F(LocalizationTest, AnUnknownSavedLanguageFallsBackToTheFirstColumn) {
  Package("Localization.csv", kTable);
  // At the first load an unknown saved language leads to the first column. Choosing an unknown one
  // later through language() empties the table instead.
  Prefs().SetString("Language", "Klingon");
  EXPECT_EQ(Localization::Get("HELLO"), "Hi");
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Language not found: Klingon"));
  EXPECT_EQ(Localization::language(), "English");
}

TEST_F(LocalizationTest, WithoutAnyTableLookupsReportMissingData) {
  // Asked twice because a failed load is not final: the second lookup reports the error again. The
  // result is nullopt, whereas a key missing from a loaded table comes back as itself.
  EXPECT_EQ(Localization::Get("HELLO"), std::nullopt);
  EXPECT_EQ(Localization::Get("HELLO"), std::nullopt);
  EXPECT_EQ(log_.Messages(LogLevel::Error),
            (std::vector<std::string>{"No localization data present", "No localization data present"}));
  EXPECT_TRUE(
      log_.Contains(LogLevel::Warning, "No localizationVersion asset. Setting current localization version to 0."));
  EXPECT_TRUE(Localization::knownLanguages().empty());
}

TEST_F(LocalizationTest, TheVersionDecidesWhetherThePackagedTableReplacesTheCopy) {
  // Any difference in version replaces the copy, even an older package, so the rule is inequality
  // and not "newer than". In the last case "three" can't be parsed and counts as 0; 3 differs from
  // 0, so the copy is replaced and 0 is stored.
  const struct {
    const char* name;
    std::optional<int> storedVersion;  // absent: no persistent copy yet
    std::optional<std::string_view> packagedVersion;
    bool replaced;
    int versionAfter;
  } cases[] = {
      {"first start", std::nullopt, "3", true, 3},
      {"equal versions keep the copy", 3, "3", false, 3},
      {"a newer package replaces it", 3, "4", true, 4},
      {"an older package replaces it too", 3, "2", true, 2},
      {"blanks around the number", 3, " 3\r\n", false, 3},
      {"no version resource counts as 0", 0, std::nullopt, false, 0},
      {"an unreadable version counts as 0", 3, "three", true, 0},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so files and preferences are emptied first. Restart comes only
    // after the new files and version are in place, so that the lookup loads from them.
    fs::remove_all(folder_ / "assets");
    fs::remove_all(folder_ / "data");
    Prefs().DeleteAll();
    Package("Localization.csv", "KEY,English\nHELLO,from package\n");
    if (c.packagedVersion) Package("LocalizationVersion.txt", *c.packagedVersion);
    if (c.storedVersion) {
      WriteCopy("KEY,English\nHELLO,from copy\n");
      Prefs().SetInt("LocalizationVersion", *c.storedVersion);
    }
    Restart();
    log_.Clear();

    EXPECT_EQ(Localization::Get("HELLO"), c.replaced ? "from package" : "from copy") << c.name;
    EXPECT_EQ(Copy(), c.replaced ? "KEY,English\nHELLO,from package\n" : "KEY,English\nHELLO,from copy\n") << c.name;
    // The default of -1 tells a missing entry from a stored version of 0.
    EXPECT_EQ(Prefs().GetInt("LocalizationVersion", -1), c.versionAfter) << c.name;
  }
  // The log is cleared in each round, so what is left here belongs to the last case, the
  // unreadable version.
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "Can't parse localization version from file."));
}

TEST_F(LocalizationTest, EveryStartReadsTheCopyThatAnEqualVersionKept) {
  Package("Localization.csv", kTable);
  Package("LocalizationVersion.txt", "1");
  EXPECT_EQ(Localization::Get("HELLO"), "Hi");
  // New content under an unchanged version goes unnoticed: version 1 still matches, so the old
  // copy is read. Whoever edits the packaged table must also change its version to reach existing
  // copies.
  Package("Localization.csv", "KEY,English\nHELLO,changed without a version bump\n");
  Restart();
  EXPECT_EQ(Localization::Get("HELLO"), "Hi");
  Package("LocalizationVersion.txt", "2");
  Restart();
  EXPECT_EQ(Localization::Get("HELLO"), "changed without a version bump");
}

TEST_F(LocalizationTest, AnUnwritableDataFolderStillShowsThePackagedTable) {
  // No folder can be created below a regular file, so writing the copy fails without any change of
  // permissions.
  std::ofstream(folder_ / "file") << "a file where the data folder should be";
  engine::FileSystem::SetPersistentDataPath(folder_ / "file" / "data");
  Package("Localization.csv", kTable);
  Package("LocalizationVersion.txt", "5");

  EXPECT_EQ(Localization::Get("HELLO"), "Hi");
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Can not write initial localization file to persistent storage!"));
  EXPECT_TRUE(
      log_.Contains(LogLevel::Warning, "Persistent localization file can't be read; using the packaged table."));
  EXPECT_FALSE(Prefs().HasKey("LocalizationVersion")) << "no copy was written, so none is recorded";
}

TEST_F(LocalizationTest, AnInstalledLoaderReplacesTheFiles) {
  Package("Localization.csv", kTable);
  std::vector<std::string> asked;
  // The loader gets the bare resource name without an extension. asked must end up with one entry:
  // once the loader has supplied a table, it is not asked for a language list. The lambda refers
  // to this local vector, so it may only run during the test.
  Localization::loadFunction() = [&](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
    asked.emplace_back(path);
    if (path != "Localization") return std::nullopt;
    std::string_view table = "KEY,English\nHELLO,from loader\n";
    return std::vector<std::uint8_t>(table.begin(), table.end());
  };
  EXPECT_EQ(Localization::Get("HELLO"), "from loader");
  EXPECT_EQ(asked, std::vector<std::string>{"Localization"});
  EXPECT_TRUE(Copy()) << "the packaged table is still copied for later runs";
}

TEST_F(LocalizationTest, WithoutATableASingleLanguageListServes) {
  const struct {
    const char* name;
    bool throughLoader;
  } cases[] = {{"packaged resource named by the language", false}, {"installed loader", true}};
  for (const auto& c : cases) {
    fs::remove_all(folder_ / "assets");
    Restart();
    // With no table to load, the saved language serves as the name of the list, so it has to be
    // stored before the first Get.
    Prefs().SetString("Language", "Russian");
    if (c.throughLoader) {
      Localization::loadFunction() = [](std::string_view path) -> std::optional<std::vector<std::uint8_t>> {
        // Refusing every other name, the table's included, is what makes the lookup go on to the
        // single-language list.
        if (path != "Russian") return std::nullopt;
        std::string_view list = "HELLO = Privet\n";
        return std::vector<std::uint8_t>(list.begin(), list.end());
      };
    } else {
      Package("Russian.txt", "HELLO = Privet\n");
    }
    EXPECT_EQ(Localization::Get("HELLO"), "Privet") << c.name;
    EXPECT_EQ(Localization::knownLanguages(), std::vector<std::string>{"Russian"}) << c.name;
    EXPECT_EQ(Localization::Get("OTHER"), "OTHER") << c.name;
  }
}

TEST_F(LocalizationTest, MergingAddsLanguagesAndEntries) {
  LoadTable(kTable);
  // Merging matches columns by name, not by position: Russian is updated in place and German is
  // added at the end. BYE has no German text and gets a copy of its first one, "Bye". NEW has no
  // English text and gets an empty one.
  ASSERT_TRUE(Localization::LoadCSV(Bytes("KEY,German,Russian\nHELLO,Hallo,Zdravstvuy\nNEW,Neu,Novyy\n"), true));
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Russian", "German"}));
  const Localization::Dictionary expected = {
      {"HELLO", {"Hi", "Zdravstvuy", "Hallo"}},
      {"BYE", {"Bye", "Poka", "Bye"}},
      {"NEW", {"", "Novyy", "Neu"}},
  };
  EXPECT_EQ(Localization::dictionary(), expected);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u) << "merged keys are no duplicates";

  // Without merging the old table goes completely: BYE and NEW are gone, and HELLO keeps a single
  // text.
  ASSERT_TRUE(Localization::LoadCSV(Bytes("KEY,English\nHELLO,Hello\n"), false));
  EXPECT_EQ(Localization::dictionary(), (Localization::Dictionary{{"HELLO", {"Hello"}}}));
}

TEST_F(LocalizationTest, TablesLoadedWhileNotifyingMergeWithoutNotifyingAgain) {
  Prefs().SetString("Language", "Russian");
  int calls = 0;
  // The handler is taken out while it runs, so the load inside it can't call it again without end.
  // That load passes no merge flag, yet HELLO is still found afterwards: a load during the
  // notification merges by itself.
  Localization::onLocalize() = [&] {
    ++calls;
    EXPECT_FALSE(Localization::onLocalize()) << "cleared while it runs";
    EXPECT_TRUE(Localization::LoadCSV(Bytes("KEY,Russian\nEXTRA,Dop\n")));
  };
  LoadTable(kTable);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Localization::Get("EXTRA"), "Dop");
  EXPECT_EQ(Localization::Get("HELLO"), "Privet");
  EXPECT_TRUE(Localization::onLocalize()) << "the handler is back in place";
}

TEST_F(LocalizationTest, DuplicateKeysWarnAndTheLaterEntryWins) {
  // The record with the empty key has two cells like the header, so it is skipped without a
  // warning. ONLY_KEY is one cell short and warns, and with no text it is not stored either.
  LoadTable("KEY,English\nHELLO,first\nHELLO,second\n,no key\nONLY_KEY\n");
  EXPECT_EQ(Localization::Get("HELLO"), "second");
  EXPECT_EQ(log_.Messages(LogLevel::Warning),
            (std::vector<std::string>{"Localization key 'HELLO' is already present",
                                      "Localization table line 5: the record has 1 cell, the header 2"}));
  EXPECT_EQ(Localization::dictionary().size(), 1u) << "a record without key or text is skipped";
}

TEST_F(LocalizationTest, RecordsThatDoNotMatchTheHeaderAreReportedByLine) {
  struct Case {
    const char* name;
    std::string_view table;
    std::vector<std::string> warnings;
    std::vector<std::string> keys;  // the keys the table holds afterwards
  };
  // For this count a trailing comma makes an empty last cell, so "C,," fits a header of three. In
  // the stray quote case the cell opened in row A closes only after "C,c", so A has two cells and
  // rows B and C end up inside its text. A short or long record is still stored if it has a key
  // and a text; only the one with the open quote is dropped.
  const Case cases[] = {
      {"matching records", "KEY,English,Russian\nA,a,b\r\n\nB,\"two\nlines\",c\nC,,\nD,\"d\",\n", {},
       {"A", "B", "C", "D"}},
      {"a short and a long record",
       "KEY,English,Russian\nA,a\n\nB,b,c,d\nC,c,c\n",
       {"Localization table line 2: the record has 2 cells, the header 3",
        "Localization table line 4: the record has 4 cells, the header 3"},
       {"A", "B", "C"}},
      {"a stray quote swallows the next lines",
       "KEY,English,Russian\nA,\"a,b\nB,b,c\nC,c\"\nD,d,d\n",
       {"Localization table line 2: the record has 2 cells, the header 3"},
       {"A", "D"}},
      {"a quote that never closes",
       "KEY,English,Russian\r\nA,a,b\r\nB,\"b\r\nC,c,c\r\n",
       {"Localization table line 3: a quoted cell runs past the end of the file; the record is dropped"},
       {"A"}},
  };
  for (const Case& c : cases) {
    log_.Clear();
    LoadTable(c.table);
    EXPECT_EQ(log_.Messages(LogLevel::Warning), c.warnings) << c.name;
    std::vector<std::string> keys;
    for (const auto& [key, texts] : Localization::dictionary()) keys.push_back(key);
    // Sorted so that the comparison does not depend on the order in which the dictionary is
    // walked.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, c.keys) << c.name;
  }
}

TEST_F(LocalizationTest, BadHeadersLeaveTheTableAsItWas) {
  LoadTable(kTable);
  // The three headers fail in different ways: none at all, one without a language, and one that
  // names a language twice. Each is refused before the loaded table is touched.
  EXPECT_FALSE(Localization::LoadCSV(Bytes("")));
  EXPECT_FALSE(Localization::LoadCSV(Bytes("KEY\nHELLO\n")));
  EXPECT_FALSE(Localization::LoadCSV(Bytes("KEY,English,English\nHELLO,a,b\n")));
  EXPECT_TRUE(
      log_.Contains(LogLevel::Error, "Localization table names the language 'English' twice; it is not loaded."));
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Russian"}));
  EXPECT_EQ(Localization::Get("BYE"), "Bye");
}

TEST_F(LocalizationTest, SelectingALanguageTheTableLacksEmptiesIt) {
  LoadTable(kTable);
  Prefs().SetString("Language", "Russian");
  // language() takes the name as given, while SetLanguage falls back to English. The emptied table
  // still counts as loaded, so the lookup returns the key and not nullopt.
  Localization::language("Klingon");
  EXPECT_TRUE(Localization::dictionary().empty());
  EXPECT_EQ(Localization::Get("HELLO"), "HELLO");
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Language not found: Klingon"));
  EXPECT_EQ(Prefs().GetString("Language"), "Russian") << "only an empty choice forgets the saved language";

  Localization::language("");
  EXPECT_FALSE(Prefs().HasKey("Language"));
}

TEST_F(LocalizationTest, SetLanguageFallsBackToEnglishAndAnnouncesTheChange) {
  LoadTable(kTable);
  int changes = 0;
  // The count must reach 2, because the fallback from Klingon to English is announced like any
  // other change.
  Localization::ChangeLanguage().Subscribe([&] { ++changes; });
  Localization::SetLanguage("Russian");
  EXPECT_EQ(Localization::language(), "Russian");
  EXPECT_EQ(Prefs().GetString("Language"), "Russian");
  Localization::SetLanguage("Klingon");
  EXPECT_EQ(Localization::language(), "English");
  EXPECT_EQ(Localization::Get("HELLO"), "Hi");
  EXPECT_EQ(changes, 2);
}

TEST_F(LocalizationTest, SingleTextsAddLanguagesAsColumns) {
  LoadTable(kTable);
  // Set with a language writes into the multi-language table. A language it lacks becomes a new
  // last column, and a key it lacks becomes a new row.
  Localization::Set("German", "HELLO", "Hallo");
  Localization::Set("Russian", "NEW", "Novyy");
  EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Russian", "German"}));
  Localization::language("German");
  EXPECT_EQ(Localization::Get("HELLO"), "Hallo");
  EXPECT_EQ(Localization::Get("BYE"), "Bye") << "the new column starts as a copy of the first";
  Localization::language("Russian");
  EXPECT_EQ(Localization::Get("NEW"), "Novyy");
}

TEST_F(LocalizationTest, SingleLanguageListsBecomeTheOnlyLanguage) {
  int notified = 0;
  Localization::onLocalize() = [&] { ++notified; };
  // The resource's name becomes the language, is saved as the preference and is the only known
  // language afterwards. TAP has no entry of its own in this list, just the one with the " Mobile"
  // suffix.
  ASSERT_TRUE(Localization::Load(engine::TextResource{"Russian", "HELLO = Privet\nTAP Mobile = Tap\n"}));
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(Localization::language(), "Russian");
  EXPECT_EQ(Prefs().GetString("Language"), "Russian");
  EXPECT_EQ(Localization::knownLanguages(), std::vector<std::string>{"Russian"});
  EXPECT_EQ(Localization::Get("HELLO"), "Privet");
  EXPECT_TRUE(Localization::Exists("HELLO"));
  EXPECT_TRUE(Localization::Exists("TAP")) << "through its Mobile variant";
  EXPECT_FALSE(Localization::Exists("NOPE"));
}

TEST_F(LocalizationTest, FormatFillsTheLocalizedText) {
  // BAD asks for argument 1 but gets only argument 0, so formatting fails; the caller receives the
  // unfilled text and the error names the key. An unknown key is its own text, so placeholders in
  // the key are filled too.
  LoadTable("KEY,English\nBUYFOR,Buy {0} for {1}\nBAD,Broken {1}\n");
  EXPECT_EQ(Localization::Format("BUYFOR", 3, "5 coins"), "Buy 3 for 5 coins");
  EXPECT_EQ(Localization::Format("UNKNOWN {0}", 7), "UNKNOWN 7");
  EXPECT_EQ(Localization::Format("", 1), std::nullopt);
  EXPECT_EQ(Localization::Format("BAD", 3), "Broken {1}");
  EXPECT_TRUE(log_.ContainsSubstring(LogLevel::Error, "Can't format the localized text of 'BAD'"));
}

TEST_F(LocalizationTest, UpdatesReplaceTheCopyOnlyWithATable) {
  LoadTable(kTable);
  // A missing old file is only a warning, and the update still creates the copy. It writes the
  // file alone, so lookups show the new text after a restart.
  Localization::UpdateLocalizationFile(Bytes("KEY,English\nHELLO,Downloaded\n"));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Old file doesn't exist"));
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "Successful update localization file"));
  EXPECT_EQ(Copy(), "KEY,English\nHELLO,Downloaded\n");
  EXPECT_EQ(Localization::Get("HELLO"), "Hi") << "the loaded table stays";
  EXPECT_FALSE(Prefs().HasKey("LocalizationVersion")) << "the stored version stays";

  // This header names no language, so the bytes are refused before the existing copy is
  // overwritten.
  Localization::UpdateLocalizationFile(Bytes("JUST_A_KEY\n"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Wrong CSV file"));
  EXPECT_EQ(Copy(), "KEY,English\nHELLO,Downloaded\n");

  Restart();
  EXPECT_EQ(Localization::Get("HELLO"), "Downloaded") << "the next run reads the update";
}

TEST_F(LocalizationTest, AnUpdateThatCannotBeWrittenIsReported) {
  std::ofstream(folder_ / "file") << "in the way";
  // The data folder is itself a regular file here, so nothing can be written below it. The success
  // message is checked as well, since a failure must not be followed by a report of success.
  engine::FileSystem::SetPersistentDataPath(folder_ / "file");
  Localization::UpdateLocalizationFile(Bytes("KEY,English\nHELLO,Downloaded\n"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Can not update persistent localization file!"));
  EXPECT_FALSE(log_.Contains(LogLevel::Info, "Successful update localization file"));
}

TEST_F(LocalizationTest, ReplacingTheDictionaryByNothingLoadsAgainOnNextUse) {
  Package("Localization.csv", kTable);
  LoadTable("KEY,English\nHELLO,in memory\n");
  Localization::dictionary(Localization::Dictionary{{"HELLO", {"set directly"}}});
  EXPECT_EQ(Localization::Get("HELLO"), "set directly");
  // nullopt puts the table back to its state before the first load, so the next Get reads the
  // packaged file and finds neither of the texts set in memory.
  Localization::dictionary(std::nullopt);
  EXPECT_EQ(Localization::Get("HELLO"), "Hi");
}

TEST_F(LocalizationTest, TheShippedTableLoadsCleanly) {
  // Installed on top of the fixture's resources_ and destroyed before it, so the two nest. The
  // data path is still the temporary one, which keeps the copy out of the source tree.
  engine::ScopedResourceRoot shipped(fs::path(GLIMMER_SOURCE_DIR) / "assets");
  // This first call triggers the load, which also stores the version compared below.
  const auto languages = Localization::knownLanguages();
  EXPECT_EQ(languages, (std::vector<std::string>{"English", "Russian"}));
  // The stored version is the packaged one, so a raised version reaches installed games.
  std::ifstream versionFile(fs::path(GLIMMER_SOURCE_DIR) / "assets" / "LocalizationVersion.txt");
  // A file that can't be opened leaves -1, and one that starts with something other than a number
  // gives 0; the assertion rejects both.
  int packagedVersion = -1;
  versionFile >> packagedVersion;
  ASSERT_GT(packagedVersion, 0);
  EXPECT_EQ(Prefs().GetInt("LocalizationVersion", -1), packagedVersion);
  EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0u);
  Localization::language("English");
  EXPECT_EQ(Localization::Get("SCRIPTABLE_TEXTDB_TEXT_QUITGAME"),
            "Leave \"Glimmerhold\"?\nYour progress is saved, and your familiars will wait for you.");
  EXPECT_EQ(Localization::Format("SETTINGS_VERSION", "1.0.0"), "Version 1.0.0");
}

}  // namespace
}  // namespace app
