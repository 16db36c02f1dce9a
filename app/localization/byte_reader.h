#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources.h"

namespace app {

// Heterogeneous hashing, so that tables keyed by std::string can be searched with a std::string_view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A map from key to text that takes string_view keys for lookups.
using TextMap = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

// Reads the localisation files: lines, comma-separated records and "key = value" lists, all decoded as
// UTF-8 (an invalid byte sequence becomes U+FFFD).
//
// Record rules: at the start of a record every byte below 32 is skipped; a line ends at a carriage return
// or a line feed (a CR LF pair counts as one end). In every line backslash + n becomes a line break before
// the line is split at commas. A field that starts with a double quote runs to the next double quote that
// is not doubled ("" stands for one "), over as many lines as it needs, which are joined with line breaks;
// text between its closing quote and the next comma is ignored. A line ending in a comma has no empty last
// field. When the text ends inside a quoted field, that record is dropped.
class ByteReader {
 public:
  explicit ByteReader(std::vector<std::uint8_t> bytes);
  explicit ByteReader(std::span<const std::uint8_t> bytes);
  explicit ByteReader(const engine::TextResource& asset);

  // A reader over the whole file; absent when the file cannot be read.
  static std::optional<ByteReader> Open(const std::filesystem::path& path);

  bool canRead() const { return !mBuffer.empty() && mOffset < mBuffer.size(); }

  // The next line, skipping control bytes before it first; absent at the end of the buffer.
  std::optional<std::string> ReadLine();
  std::optional<std::string> ReadLine(bool skipControlCharacters);

  // "key = value" lines; "//" starts a comment line; a later key replaces an earlier one.
  TextMap ReadDictionary();

  // The fields of the next record, or null at the end. The list is this reader's and is reused by the next
  // call, so consume it first.
  const std::vector<std::string>* ReadCSV();
  // The line (from 1) on which the record ReadCSV last read, or dropped, began.
  std::size_t RecordLine();
  // Whether ReadCSV ended because the text ended inside a quoted field (that record was dropped).
  bool EndedInsideQuote() const { return mEndedInsideQuote; }
  // Whether the record ReadCSV last read ended in a comma (which adds no field).
  bool EndedWithSeparator() const { return mEndedWithSeparator; }

 private:
  std::vector<std::uint8_t> mBuffer;
  std::size_t mOffset = 0;
  std::vector<std::string> mTemp;
  std::size_t mRecordStart = 0;
  bool mEndedInsideQuote = false;
  bool mEndedWithSeparator = false;
  // Line breaks counted up to mCountedTo, for RecordLine.
  std::size_t mCountedTo = 0;
  std::size_t mLineBreaks = 0;
};

// The bytes decoded as UTF-8, each maximal invalid sequence replaced by U+FFFD.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes);

}  // namespace app
