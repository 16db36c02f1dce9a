/*
 * Tests path handling done mostly on text, with forward slashes as the common form. Normalising,
 * joining and making paths relative use made-up names and need no such files. Only
 * GetExistingDirectoryName looks at the disk, climbing until it finds a directory that exists.
 */
#include "core/path_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/errors.h"

namespace core {
namespace {

TEST(PathUtilsTest, Normalize) {
  EXPECT_EQ(PathUtils::Normalize("a\\b//c"), "a/b/c");
  // Mixed runs of separators shrink to one, and a trailing separator is kept.
  EXPECT_EQ(PathUtils::Normalize("a\\\\\\b///c/"), "a/b/c/");
  EXPECT_EQ(PathUtils::Normalize("   "), "");
  EXPECT_EQ(PathUtils::Normalize(""), "");
}

// The root counts as a directory with or without a trailing slash, but the last part of the path
// does not: from /a/b, the path /a/b is "../b". Dot segments are resolved first, so /a/./b/../x
// becomes /a/x and then "../x". A path that is already relative is returned as it is.
TEST(PathUtilsTest, MakeRelativeFollowsRelativeReferenceRules) {
  struct Case {
    const char* root;
    const char* path;
    const char* relative;
  } cases[] = {
      {"/a/b", "/a/b/c/d.txt", "c/d.txt"},
      {"/a/b", "/a/x/y", "../x/y"},
      {"/a/b/", "/a/x/y", "../x/y"},
      {"/a/b", "/a/b", "../b"},
      {"/a/b", "/q/r", "../../q/r"},
      {"\\a\\b", "\\a\\b\\c", "c"},
      {"/a/b", "/a/./b/../x", "../x"},
      {"/a/b", "rel/path", "rel/path"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathUtils::MakeRelative(c.root, c.path), c.relative) << c.root << " " << c.path;
}

TEST(PathUtilsTest, MakeRelativeRejectsARelativeRoot) {
  try {
    PathUtils::MakeRelative("a/b", "/a/x");
    FAIL() << "expected an error";
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "root path is not absolute : 'a/b'");
  }
}

TEST(PathUtilsTest, MakeFullAndCombine) {
  EXPECT_EQ(PathUtils::MakeFull("/root", "a\\b"), "/root/a/b");
  EXPECT_EQ(PathUtils::MakeFull("/root/", "a"), "/root/a");
  EXPECT_EQ(PathUtils::MakeFull("/root", "/abs"), "/abs");
  EXPECT_EQ(PathUtils::Combine({"a", "", "b\\c", "d"}), "a/b/c/d");
  // An absolute part discards what came before it, and empty parts add no separator.
  EXPECT_EQ(PathUtils::Combine({"a", "/abs", "x"}), "/abs/x");
  EXPECT_EQ(PathUtils::Combine({"a/", "b"}), "a/b");
  EXPECT_EQ(PathUtils::Combine({"", ""}), "");
  EXPECT_EQ(PathUtils::Combine(std::vector<std::string>{}), "");
}

// Only the last dot of the file name counts, so x.tar.gz keeps .tar and the dot in dir.old is
// ignored. Leading dots of the new extension are reduced to one, and a blank extension removes the
// old one.
TEST(PathUtilsTest, ReplaceExtensionKeepsDirectoryNames) {
  struct Case {
    const char* file;
    const char* ext;
    const char* result;
  } cases[] = {
      {"a/b.txt", ".png", "a/b.png"}, {"a/b.txt", "", "a/b"},         {"a/b.txt", "  ", "a/b"},
      {"a/b", "..txt", "a/b.txt"},    {"dir.old/readme", "txt", "dir.old/readme.txt"},
      {"dir.old\\readme", "txt", "dir.old\\readme.txt"},                {"x.tar.gz", "zip", "x.tar.zip"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathUtils::ReplaceExtension(c.file, c.ext), c.result) << c.file;
}

TEST(PathUtilsTest, GetExistingDirectoryNameWalksUp) {
  auto temp = std::filesystem::temp_directory_path().string();
  // Two missing directories lie between the file and the temporary directory, so the climb takes
  // more than one step.
  EXPECT_EQ(PathUtils::GetExistingDirectoryName(temp + "/no-such-dir/deeper/file.txt"), temp);
  EXPECT_EQ(PathUtils::GetExistingDirectoryName(temp), temp);
  EXPECT_EQ(PathUtils::GetExistingDirectoryName("no-such-relative/dir"), "");
  EXPECT_EQ(PathUtils::GetExistingDirectoryName(""), "");
}

}  // namespace
}  // namespace core
