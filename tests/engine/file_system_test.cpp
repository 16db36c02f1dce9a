/*
 * Exercises FileSystem and AtomicFileWriter: joining paths under a root, whole-file reads,
 * directory creation, writes that replace by rename, and list, move and delete confined to the
 * persistent data folder. Tests that touch the disk make their own TempFolder, fill it through
 * WriteFile, then compare the files and the captured log. Return value and log are read together,
 * because plain absence should be silent while a real failure should log an error. Environment
 * variables outlive a test, so the test that changes them puts them back.
 */
#include "engine/file_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "child_process.h"
#include "engine/log.h"
#include "engine/scoped_persistent_folder.h"
#include "engine/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Makes missing parent folders first, since opening a stream doesn't. The stream is a temporary,
// so the file is flushed and closed when the statement ends and can be read on the next line.
// Binary mode keeps the bytes as given.
void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Lists files and folders alike, one level deep, so any leftover shows up. Sorted because
// directory_iterator gives no particular order.
std::vector<std::string> FolderContents(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SafeJoinTest, JoinsRelativePathsAndRefusesEscapes) {
  struct Case {
    std::string relative;
    std::optional<std::string> joined;  // relative to the root; absent = refused
    // Compared for refused paths only.
    std::string reason;
  };
  // Both slashes separate segments, and empty and "." segments vanish: "a//b/./c" gives a, b, c.
  // Only a segment that is exactly ".." is refused, so "a..b/..." passes, while "Folder\.." is
  // refused although it would end at the root. A drive letter counts as absolute even without a
  // slash after it. The last case needs its explicit length of 12 (7 + 1 + 4), as a plain literal
  // would end at the NUL.
  const Case cases[] = {
      {"Version", "Version", ""},
      {"SavedSettings/CharControllers/Tree", "SavedSettings/CharControllers/Tree", ""},
      {"FSMs\\QuestScenarios\\", "FSMs/QuestScenarios", ""},
      {"a//b/./c", "a/b/c", ""},
      {"", "", ""},
      {"a..b/...", "a..b/...", ""},
      {"/etc/passwd", std::nullopt, "it is absolute"},
      {"\\etc\\passwd", std::nullopt, "it is absolute"},
      {"C:\\Windows\\win.ini", std::nullopt, "it is absolute"},
      {"c:notes", std::nullopt, "it is absolute"},
      {"../secret", std::nullopt, "it has a \"..\" segment"},
      {"..\\secret", std::nullopt, "it has a \"..\" segment"},
      {"a/../../secret", std::nullopt, "it has a \"..\" segment"},
      {"Folder\\..", std::nullopt, "it has a \"..\" segment"},
      {std::string("Version\0.txt", 12), std::nullopt, "it contains a NUL byte"},
  };
  // The test never creates this folder; results are compared as paths only.
  const fs::path root = "/data/assets";
  for (const auto& c : cases) {
    std::string why;
    auto joined = FileSystem::SafeJoin(root, c.relative, &why);
    if (c.joined) {
      ASSERT_TRUE(joined) << FileSystem::Quote(c.relative) << ": " << why;
      // The empty path is compared with the root itself, because root / "" would append a
      // separator and the two paths would then differ.
      EXPECT_EQ(*joined, c.joined->empty() ? root : root / *c.joined) << c.relative;
    } else {
      EXPECT_FALSE(joined) << FileSystem::Quote(c.relative);
      EXPECT_EQ(why, c.reason) << FileSystem::Quote(c.relative);
    }
  }
}

TEST(FileSystemTest, DefaultPersistentDataPathFollowsXdgDataHomeThenHome) {
  struct Saved {
    std::string name;
    std::optional<std::string> value;
  };
  // The environment belongs to the whole process, so both variables are saved before either is
  // changed.
  std::vector<Saved> saved;
  for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
    const char* value = std::getenv(name);
    // Copied at once, since a later setenv may invalidate the pointer from getenv. Unset is kept
    // apart from empty so that each can be restored as it was.
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  struct Case {
    const char* xdg;  // null = unset
    fs::path expected;
  };
  // XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values all
  // fall back to .local/share under HOME.
  const Case cases[] = {
      {"/xdg/data", "/xdg/data/glimmerhold"},
      {nullptr, "/home/player/.local/share/glimmerhold"},
      {"", "/home/player/.local/share/glimmerhold"},
      {"relative/data", "/home/player/.local/share/glimmerhold"},
  };
  ::setenv("HOME", "/home/player", 1);
  for (const auto& c : cases) {
    if (c.xdg)
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    // An EXPECT rather than an ASSERT, which would return on a mismatch and skip the restoring
    // below. The null check matters too, as a null char pointer must not be streamed.
    EXPECT_EQ(FileSystem::DefaultPersistentDataPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  for (const auto& s : saved) {
    if (s.value)
      ::setenv(s.name.c_str(), s.value->c_str(), 1);
    else
      ::unsetenv(s.name.c_str());
  }
}

TEST(FileSystemTest, ReadsWholeFilesAndTellsMissingFromUnreadable) {
  TempFolder folder;
  // The explicit length keeps the bytes after the NUL. The NUL, 0xff and CR LF would expose text
  // cut short or changed line ends.
  const std::string binary("a\0b\xff\r\n", 6);
  WriteFile(folder / "data.bin", binary);
  LogCapture log;

  EXPECT_EQ(FileSystem::ReadAllText(folder / "data.bin"), binary);
  EXPECT_EQ(FileSystem::ReadAllBytes(folder / "data.bin"),
            (std::vector<std::uint8_t>{'a', 0, 'b', 0xff, '\r', '\n'}));
  EXPECT_FALSE(FileSystem::ReadAllText(folder / "missing.txt"));
  // Here a parent is a regular file, which the system reports differently from a missing name;
  // both count as missing.
  EXPECT_FALSE(FileSystem::ReadAllText(folder / "data.bin" / "below-a-file"));
  // Has to come before the folder read below, which logs an error.
  EXPECT_EQ(log.Lines().size(), 0u) << "a missing file is not an error";

  // A folder opens like a file on Linux; reading it must fail loudly, not give an empty text.
  EXPECT_FALSE(FileSystem::ReadAllText(folder.Path()));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[FileSystem] Can't read"));
}

TEST(FileSystemTest, CreateDirectoriesMakesParentsAndReportsAFileInTheWay) {
  TempFolder folder;
  EXPECT_TRUE(FileSystem::CreateDirectories(folder / "a/b/c"));
  EXPECT_TRUE(FileSystem::IsDirectory(folder / "a/b/c"));
  EXPECT_TRUE(FileSystem::CreateDirectories(folder / "a/b/c")) << "an existing folder is fine";

  WriteFile(folder / "file", "x");
  LogCapture log;
  // A regular file stands where a parent folder is needed, so nothing can be created beneath it.
  EXPECT_FALSE(FileSystem::CreateDirectories(folder / "file/sub"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[FileSystem] Can't create directory"));
}

TEST(AtomicWriteTest, ReplacesOrCreatesTheFileAndLeavesNoTemporaryFile) {
  TempFolder folder;
  WriteFile(folder / "save.json", "old content");
  EXPECT_TRUE(FileSystem::WriteAtomic(folder / "save.json", "new content"));
  // Empty content is a valid write and must still create the file.
  EXPECT_TRUE(FileSystem::WriteAtomic(folder / "fresh.json", ""));
  EXPECT_EQ(FileSystem::ReadAllText(folder / "save.json"), "new content");
  // The read gives an optional, so this tells an existing empty file from a missing one.
  EXPECT_EQ(FileSystem::ReadAllText(folder / "fresh.json"), "");
  // Comparing the whole listing makes any leftover temporary file fail the test.
  EXPECT_EQ(FolderContents(folder.Path()), (std::vector<std::string>{"fresh.json", "save.json"}));
}

TEST(AtomicWriteTest, AKillBeforeTheRenameLeavesTheOldContent) {
  TempFolder folder;
  const fs::path target = folder / "save.json";
  WriteFile(target, "old content");
  int code = RunInChild([&] {
    AtomicFileWriter writer(target);
    // Far more data than the eleven bytes of the old content, so a target touched before the
    // commit would show.
    bool written = writer.Write(std::string(100000, 'n'));
    return written ? 0 : 1;  // killed here: no Commit, no destructor
  });
  // Without this check, a writer that failed early would also leave the old content and the test
  // would prove nothing.
  ASSERT_EQ(code, 0);
  EXPECT_EQ(FileSystem::ReadAllText(target), "old content");

  // The stale temporary file of the killed writer does not stand in the way of the next write.
  EXPECT_TRUE(FileSystem::WriteAtomic(target, "new content"));
  EXPECT_EQ(FileSystem::ReadAllText(target), "new content");
}

TEST(AtomicWriteTest, AFailedRenameIsReportedAndCleansUp) {
  TempFolder folder;
  // Makes save.json a folder with a file in it. A file can't be renamed over a folder, so the
  // failure comes at the last step, when the temporary file already exists.
  WriteFile(folder / "save.json/keep.txt", "kept");
  LogCapture log;
  EXPECT_FALSE(FileSystem::WriteAtomic(folder / "save.json", "new content"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[FileSystem] Can't replace"));
  EXPECT_EQ(FolderContents(folder.Path()), (std::vector<std::string>{"save.json"}));
  EXPECT_EQ(FileSystem::ReadAllText(folder / "save.json/keep.txt"), "kept");
}

TEST(AtomicWriteTest, AWriterDroppedWithoutCommitKeepsTheTarget) {
  TempFolder folder;
  WriteFile(folder / "save.json", "old content");
  {
    // The inner block ends the writer's life before the checks on the folder; inside it, the
    // temporary file must still exist.
    AtomicFileWriter writer(folder / "save.json");
    ASSERT_TRUE(writer.Write("half"));
    EXPECT_TRUE(FileSystem::IsFile(writer.TemporaryPath()));
    EXPECT_EQ(writer.TemporaryPath().parent_path(), folder.Path()) << "same folder, so the rename is atomic";
  }
  EXPECT_EQ(FileSystem::ReadAllText(folder / "save.json"), "old content");
  EXPECT_EQ(FolderContents(folder.Path()), (std::vector<std::string>{"save.json"}));
}

}  // namespace
TEST(PersistentFolderFilesTest, ListsMovesAndDeletesFilesInsideTheFolder) {
  TempFolder folder;
  // Declared after the TempFolder and so destroyed before it: the override ends while the folder
  // is still there.
  testing_support::ScopedPersistentFolder scoped(folder / "data");
  const fs::path market = folder / "data" / "MarketV3" / "English";
  // Each file holds its own name, so after a move the content tells which file arrived.
  for (const char* name : {"b.html", "A.css", "a.png", "promo.png.downloading"}) WriteFile(market / name, name);
  // A folder among the files, which List must leave out.
  fs::create_directories(market / "img");
  LogCapture log;

  EXPECT_EQ(FileSystem::List(market),
            (std::vector<std::string>{"A.css", "a.png", "b.html", "promo.png.downloading"}))
      << "files only, in byte order";
  EXPECT_TRUE(FileSystem::List(market / "missing").empty());

  WriteFile(market / "old.png", "old");
  EXPECT_TRUE(FileSystem::Move(market / "promo.png.downloading", market / "old.png")) << "replaces";
  EXPECT_EQ(FileSystem::ReadAllText(market / "old.png"), "promo.png.downloading");
  EXPECT_FALSE(FileSystem::Exists(market / "promo.png.downloading"));

  EXPECT_TRUE(FileSystem::Delete(market / "old.png"));
  // Delete tells whether it removed something; false for a missing file is an answer, not a logged
  // failure.
  EXPECT_FALSE(FileSystem::Delete(market / "old.png")) << "already gone";
  EXPECT_EQ(log.Lines().size(), 0u) << "a missing file or folder is not an error";

  // Unlike Delete, Move treats a missing source as an error.
  EXPECT_FALSE(FileSystem::Move(market / "nothing", market / "x"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "[FileSystem] Can't move"));
}

TEST(PersistentFolderFilesTest, RefusesPathsOutsideTheFolder) {
  TempFolder folder;
  testing_support::ScopedPersistentFolder scoped(folder / "data");
  WriteFile(folder / "data" / "inside.txt", "in");
  WriteFile(folder / "outside.txt", "out");
  // "data-sibling" starts with "data", so comparing the paths as plain strings would let it in;
  // whole segments have to match.
  WriteFile(folder / "data-sibling" / "x.txt", "sibling");
  // The link points to the parent of the data folder. By its text data/link/outside.txt lies
  // inside, but it resolves to outside.txt, so links must be followed before judging.
  fs::create_symlink(folder.Path(), folder / "data" / "link");

  struct Case {
    const char* what;
    fs::path path;
  };
  const Case cases[] = {
      {"a parent's file", folder / "outside.txt"},
      {"climbing out", folder / "data" / ".." / "outside.txt"},
      {"a folder whose name starts alike", folder / "data-sibling" / "x.txt"},
      {"through a link", folder / "data" / "link" / "outside.txt"},
      {"a relative path", fs::path("outside.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so an error logged for an earlier path can't satisfy the check.
    LogCapture log;
    EXPECT_FALSE(FileSystem::IsInsidePersistentFolder(c.path));
    EXPECT_FALSE(FileSystem::Delete(c.path));
    // Both directions are tried: an outside path as destination could overwrite a foreign file,
    // and as source could take one away.
    EXPECT_FALSE(FileSystem::Move(folder / "data" / "inside.txt", c.path));
    EXPECT_FALSE(FileSystem::Move(c.path, folder / "data" / "taken.txt"));
    // For the relative case parent_path() is the empty path, which must be refused as well.
    EXPECT_TRUE(FileSystem::List(c.path.parent_path()).empty());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "outside the persistent data folder"));
  }
  // False return values alone don't show that nothing happened, so the contents are compared too.
  EXPECT_EQ(FileSystem::ReadAllText(folder / "outside.txt"), "out");
  EXPECT_EQ(FileSystem::ReadAllText(folder / "data-sibling" / "x.txt"), "sibling");
  EXPECT_EQ(FileSystem::ReadAllText(folder / "data" / "inside.txt"), "in");
  EXPECT_TRUE(FileSystem::IsInsidePersistentFolder(folder / "data"));
  // Neither "new" nor the file exists yet; a path need not exist to count as inside.
  EXPECT_TRUE(FileSystem::IsInsidePersistentFolder(folder / "data" / "new" / "file.json"));
}

}  // namespace engine
