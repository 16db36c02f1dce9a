/*
 * Tests XmlUtils against real files in a temporary folder. SaveFile creates the folder if needed
 * and replaces an existing file without leaving extra ones behind, and LoadFile reads the value
 * back. The two report trouble differently: saving throws, while loading logs an error and gives
 * nullopt for a bad name or a missing file. ReadFromStream does the parsing without a file and
 * throws on a document it can't use.
 */
#include "core/xml_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/errors.h"
#include "core/float_range.h"
#include "engine/log.h"

namespace core {
namespace {

namespace fs = std::filesystem;

class XmlUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    folder_ = fs::temp_directory_path() / ("xml_utils_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // One level below folder_, and not created by SetUp. A file that escaped through "../" would
  // still land inside folder_, where the test can look for it and TearDown removes it.
  std::string Folder() const { return (folder_ / "settings").string(); }

  fs::path folder_;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(XmlUtilsTest, SaveCreatesTheFolderAndLoadReadsItBack) {
  XmlUtils::SaveFile(Folder(), "range", FloatRange(0.5f, 2));
  fs::path file = fs::path(Folder()) / "range.xml";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(ReadAll(file), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<FloatRange>(0.5;2)</FloatRange>\n");
  EXPECT_EQ(XmlUtils::LoadFile<FloatRange>(Folder(), "range"), FloatRange(0.5f, 2));
}

TEST_F(XmlUtilsTest, SaveReplacesTheFileAndLeavesNoTemporaryFiles) {
  XmlUtils::SaveFile(Folder(), "range", FloatRange(1, 2));
  XmlUtils::SaveFile(Folder(), "range", FloatRange(3, 4));
  EXPECT_EQ(XmlUtils::LoadFile<FloatRange>(Folder(), "range"), FloatRange(3, 4));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Folder())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(XmlUtilsTest, AFailedSaveKeepsThePreviousFile) {
  engine::LogCapture log;
  XmlUtils::SaveFile(Folder(), "range", FloatRange(1, 2));
  // A directory where the file would be renamed makes the replacement fail.
  fs::create_directories(fs::path(Folder()) / "blocked.xml" / "inner");
  // The inner folder keeps blocked.xml from being empty, so a rename can't replace it.
  EXPECT_THROW(XmlUtils::SaveFile(Folder(), "blocked", FloatRange(5, 6)), std::runtime_error);
  EXPECT_EQ(XmlUtils::LoadFile<FloatRange>(Folder(), "range"), FloatRange(1, 2));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Folder())) ++files;
  // The two entries are range.xml and the folder blocked.xml; the iterator does not go down into
  // "inner".
  EXPECT_EQ(files, 2) << "the temporary file is removed";
}

TEST_F(XmlUtilsTest, FileNamesMustStayInsideTheFolder) {
  engine::LogCapture log;
  // Two dots are refused anywhere in the name, even in "x..y", which has no separator.
  for (const char* name : {"", "../escape", "a/b", "a\\b", "..", "x..y"}) {
    EXPECT_THROW(XmlUtils::SaveFile(Folder(), name, FloatRange()), ArgumentError) << name;
    EXPECT_EQ(XmlUtils::LoadFile<FloatRange>(Folder(), name), std::nullopt) << name;
  }
  // The explicit length keeps the zero byte in the name; built from the bare literal it would be
  // just "a", a valid name.
  EXPECT_THROW(XmlUtils::SaveFile(Folder(), std::string("a\0b", 3), FloatRange()), ArgumentError);
  EXPECT_FALSE(fs::exists(folder_ / "escape.xml"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "[XmlUtils] File name \"../escape\" must be a plain name inside \"" + Folder() + "\""));
}

TEST_F(XmlUtilsTest, LoadingAMissingFileLogsAndGivesAbsent) {
  engine::LogCapture log;
  // The folder itself is missing in this call and only the file in the next one, yet both must log
  // the same message.
  EXPECT_EQ(XmlUtils::LoadFile<FloatRange>(Folder(), "range"), std::nullopt);
  fs::create_directories(Folder());
  EXPECT_EQ(XmlUtils::LoadFile<FloatRange>(Folder(), "range"), std::nullopt);
  std::string expected = "Couldn't find file \"range.xml\" at \"" + Folder() + "\"!";
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{expected, expected}));
}

TEST_F(XmlUtilsTest, ReadFromStreamRejectsOtherDocuments) {
  EXPECT_EQ(XmlUtils::ReadFromStream<FloatRange>(std::make_unique<std::istringstream>("<FloatRange>(1;3)</FloatRange>")),
            FloatRange(1, 3));
  EXPECT_THROW(XmlUtils::ReadFromStream<FloatRange>(std::make_unique<std::istringstream>("<Other>1</Other>")),
               std::runtime_error);
  EXPECT_THROW(XmlUtils::ReadFromStream<FloatRange>(std::make_unique<std::istringstream>("<FloatRange>")),
               std::runtime_error);
  // Here the XML is sound and the root is right, but the content is no range, so the error comes
  // from parsing the value.
  EXPECT_THROW(XmlUtils::ReadFromStream<FloatRange>(std::make_unique<std::istringstream>("<FloatRange>x</FloatRange>")),
               FormatError);
}

}  // namespace
}  // namespace core
