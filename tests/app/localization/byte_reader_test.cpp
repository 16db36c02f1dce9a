/*
 * Feeds ByteReader small texts and compares the records, lines and dictionaries it returns, so the
 * cases together spell out the table format it accepts. The bytes come from memory, except in the
 * last test, which covers a file on disk and a text resource. The reader keeps a position that
 * moves forward with the reads, so a case starts with a new reader and the order of calls in a
 * test matters. ReadCSV returns null when no record is left, which ends the loops.
 */
#include "app/localization/byte_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/temp_folder.h"
#include "tests/app/localization/text_bytes.h"

namespace app {
namespace {

using Records = std::vector<std::vector<std::string>>;

using testing::Bytes;

// Copies each record before the next ReadCSV call, so the result does not depend on how long the
// returned pointer stays valid.
Records ReadAll(std::string_view text) {
  ByteReader reader(Bytes(text));
  Records records;
  while (const auto* fields = reader.ReadCSV()) records.push_back(*fields);
  return records;
}

struct CsvCase {
  const char* name;
  std::string_view text;
  Records expected;
};

TEST(ByteReaderTest, ReadsRecordsByTheTableRules) {
  // A comma at the very end only closes the field before it: "A,B," gives two fields, while "C,,"
  // gives C and one empty field. A quote opens a quoted cell only at the start of a field. Control
  // bytes before a record are skipped, but blanks are not, so a line of two blanks is a record.
  const CsvCase cases[] = {
      {"plain fields",
       "KEY,English,Russian\nHELLO,Hi,Privet",
       {{"KEY", "English", "Russian"}, {"HELLO", "Hi", "Privet"}}},
      {"empty cells stay", "A,,B\n,x", {{"A", "", "B"}, {"", "x"}}},
      {"a trailing comma adds no field", "A,B,\nC,,", {{"A", "B"}, {"C", ""}}},
      {"blanks are kept", " A , b ", {{" A ", " b "}}},
      {"quoted comma", "K,\"a, b\",c", {{"K", "a, b", "c"}}},
      {"doubled quotes", "K,\"say \"\"hi\"\"\",\"\"\"\"", {{"K", "say \"hi\"", "\""}}},
      {"empty quoted fields", "K,\"\",\"\"", {{"K", "", ""}}},
      {"quoted field, then a trailing comma", "K,\"a\",", {{"K", "a"}}},
      {"quote inside an unquoted field is text", "K,ab\"c\"", {{"K", "ab\"c\""}}},
      {"text after a closing quote is dropped", "K,\"a\"junk,b", {{"K", "a", "b"}}},
      {"quoted field over lines", "K,\"one\ntwo\",x\nN,y", {{"K", "one\ntwo", "x"}, {"N", "y"}}},
      {"empty lines inside quotes stay", "K,\"one\n\n\ntwo\"", {{"K", "one\n\n\ntwo"}}},
      {"CR LF inside quotes is one line end", "K,\"one\r\ntwo\"\r\nN,y\r\n", {{"K", "one\ntwo"}, {"N", "y"}}},
      {"a lone CR ends a line", "A,1\rB,2", {{"A", "1"}, {"B", "2"}}},
      {"backslash n is a line break", "K,a\\nb,\"c\\nd\"", {{"K", "a\nb", "c\nd"}}},
      {"control bytes before a record are skipped", "\n\n\t\x01K,v\n\r\n  \nL,w", {{"K", "v"}, {"  "}, {"L", "w"}}},
      {"an unterminated quote drops the record", "A,1\nK,\"never closed\nmore", {{"A", "1"}}},
      {"a byte order mark only touches the first field", "\xEF\xBB\xBFKEY,English", {{"\xEF\xBB\xBFKEY", "English"}}},
      {"invalid UTF-8 becomes U+FFFD", "K,a\xFF\xC3z\xE2\x82", {{"K", "a\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD"}}},
      {"valid multi-byte text passes",
       "K,\xD0\x9F\xD1\x80\xD0\xB8\xF0\x9F\x98\x80",
       {{"K", "\xD0\x9F\xD1\x80\xD0\xB8\xF0\x9F\x98\x80"}}},
      {"nothing at all", "", {}},
      {"only control bytes", "\r\n\t\n", {}},
  };
  // In the invalid UTF-8 case the stray FF and the C3 without its second byte give one U+FFFD
  // each, and the cut-off pair E2 82 gives a single one.
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.text), c.expected) << c.name;
}

TEST(ByteReaderTest, KnowsTheLineOfEachRecordAndAQuoteThatNeverCloses) {
  struct Case {
    const char* name;
    std::string_view text;
    std::vector<std::size_t> lines;        // of every record read
    std::optional<std::size_t> droppedAt;  // the line of a record dropped at the end of the text
  };
  const Case cases[] = {
      {"one line each", "A\nB\nC", {1, 2, 3}, std::nullopt},
      {"blank lines, CR LF pairs and a lone CR", "\r\n\nA\r\n\r\nB\rC\n", {3, 5, 6}, std::nullopt},
      {"a quoted field over lines", "A,\"x\ny\nz\"\nB", {1, 4}, std::nullopt},
      {"a quote that never closes", "A\nB,\"x\ny", {1}, 2},
      {"nothing", "", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    ByteReader reader(Bytes(c.text));
    std::vector<std::size_t> lines;
    while (reader.ReadCSV()) lines.push_back(reader.RecordLine());
    EXPECT_EQ(lines, c.lines) << c.name;
    // ReadCSV returns null both at a normal end and after an open quote; this flag tells them
    // apart, and RecordLine then names the line where the dropped record began.
    EXPECT_EQ(reader.EndedInsideQuote(), c.droppedAt.has_value()) << c.name;
    if (c.droppedAt) {
      EXPECT_EQ(reader.RecordLine(), *c.droppedAt) << c.name;
    }
  }
}

TEST(ByteReaderTest, ReadLineSkipsControlBytesOnlyWhenAsked) {
  // The call with true drops the tab before b. The last line end belongs to b, so the reader is
  // then at its end and gives nullopt instead of one more empty line.
  ByteReader reader(Bytes("a\n\n\tb\n"));
  EXPECT_EQ(reader.ReadLine(false), "a");
  EXPECT_EQ(reader.ReadLine(false), "");
  EXPECT_TRUE(reader.canRead());
  EXPECT_EQ(reader.ReadLine(true), "b");
  EXPECT_FALSE(reader.canRead());
  EXPECT_EQ(reader.ReadLine(false), std::nullopt);
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
}

TEST(ByteReaderTest, ReadsKeyValueDictionaries) {
  const char* text =
      "// a comment = not an entry\n"
      "greeting = Hello\n"
      "  padded   =   value with blanks  \n"
      "formula = a = b\n"
      "lines = one\\ntwo\n"
      "=no key\n"
      "no value =\n"
      "no separator\n"
      "greeting = Hi again\n";
  ByteReader reader(Bytes(text));
  // An entry splits at its first equals sign, so formula keeps "a = b", and both sides lose their
  // outer blanks. A line without a key, a value or a separator adds nothing, and a repeated key
  // takes the later value.
  const TextMap expected = {
      {"greeting", "Hi again"}, {"padded", "value with blanks"}, {"formula", "a = b"}, {"lines", "one\ntwo"}};
  EXPECT_EQ(reader.ReadDictionary(), expected);
}

TEST(ByteReaderTest, OpensWholeFilesAndResources) {
  engine::TempFolder folder;
  // The stream is a temporary, so the file is flushed and closed before Open reads it.
  std::ofstream(folder / "table.csv", std::ios::binary) << "K,v";
  auto reader = ByteReader::Open(folder / "table.csv");
  ASSERT_TRUE(reader);
  ASSERT_NE(reader->ReadCSV(), nullptr);
  EXPECT_FALSE(ByteReader::Open(folder / "missing.csv"));

  ByteReader fromAsset(engine::TextResource{"Localization", "K,v"});
  const auto* fields = fromAsset.ReadCSV();
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(*fields, (std::vector<std::string>{"K", "v"}));
}

}  // namespace
}  // namespace app
