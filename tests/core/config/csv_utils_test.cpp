/*
 * Checks that semicolon-separated text is split into rows of raw cells, and that a reader passed
 * by unique_ptr is destroyed whether loading succeeds or throws. Load goes through the overload
 * that borrows a stream; the second test uses the owning one, with streams whose destructors set a
 * flag that outlives them.
 */
#include "core/config/csv_utils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>

namespace core {
namespace {

using Table = CsvUtils::Table;

Table Load(const std::string& text) {
  std::istringstream stream(text);
  return CsvUtils::LoadTable(stream);
}

TEST(CsvUtilsTest, SplitsEveryLineAtEverySemicolon) {
  EXPECT_EQ(Load("a;;b"), (Table{{"a", "", "b"}}));
  EXPECT_EQ(Load("\"x;y\";z"), (Table{{"\"x", "y\"", "z"}})) << "no quoting";
  EXPECT_EQ(Load(" a ; b "), (Table{{" a ", " b "}})) << "no trimming";
  EXPECT_EQ(Load(""), Table{});
  EXPECT_EQ(Load("\n"), (Table{{""}}));
  // Both \r\n and \n end a row, and the last one opens no extra row. Rows may differ in length.
  EXPECT_EQ(Load("h1;h2\r\nv1\r\n;\n"), (Table{{"h1", "h2"}, {"v1"}, {"", ""}}));
}

// A stream that counts its destruction and fails while being read.
class FailingBuffer : public std::streambuf {
 protected:
  int_type underflow() override { throw std::runtime_error("disk gone"); }
};
class FailingStream : public std::istream {
 public:
  // The base is constructed before buffer_, so only the address may be used at this point.
  explicit FailingStream(bool* closed) : std::istream(&buffer_), closed_(closed) {}
  ~FailingStream() override { *closed_ = true; }

 private:
  FailingBuffer buffer_;
  bool* closed_;
};

TEST(CsvUtilsTest, TheReaderIsClosedAlsoWhenReadingFails) {
  bool closed = false;
  // An istream by default catches what its buffer throws and sets badbit, so any std::exception
  // counts here, not just the buffer's own.
  EXPECT_THROW(CsvUtils::LoadTable(std::make_unique<FailingStream>(&closed)), std::exception);
  EXPECT_TRUE(closed);
  bool closedAfterSuccess = false;
  struct CountingStream : std::istringstream {
    CountingStream(bool* flag) : std::istringstream("a;b"), flag_(flag) {}
    ~CountingStream() override { *flag_ = true; }
    bool* flag_;
  };
  EXPECT_EQ(CsvUtils::LoadTable(std::make_unique<CountingStream>(&closedAfterSuccess)), (Table{{"a", "b"}}));
  EXPECT_TRUE(closedAfterSuccess);
}

}  // namespace
}  // namespace core
