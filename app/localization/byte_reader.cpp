/*
 * Turns raw bytes into decoded text lines, key=value dictionaries and CSV records. ReadLine cuts
 * at line breaks and advances a shared offset; ReadDictionary and ReadCSV are built on it, so
 * calls continue where the last one stopped. ReadCSV also records where its record began, from
 * which RecordLine derives a line number. Invalid UTF-8 is replaced, not rejected.
 */
#include "app/localization/byte_reader.h"

#include <algorithm>
#include <utility>

#include "engine/file_system.h"

namespace app {

namespace {

// U+FFFD encoded as UTF-8.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence starting at bytes[i], or 0 with *consumed set to the length of its
// maximal invalid prefix (at least 1).
std::size_t ValidSequenceLength(std::span<const std::uint8_t> bytes, std::size_t i, std::size_t* consumed) {
  const std::uint8_t lead = bytes[i];
  *consumed = 1;
  if (lead < 0x80) return 1;
  std::size_t length;
  // Bounds for the next continuation byte. Some leads narrow them for the second byte: E0 80 80
  // fails at once because 80 is below A0, with one byte consumed.
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    // A sequence cut off by the end of input: for a final E2 82, consumed is already 2, so the
    // pair becomes a single replacement character.
    if (i + k >= bytes.size()) return 0;
    const std::uint8_t b = bytes[i + k];
    if (b < low || b > high) return 0;
    // The narrowed bounds concern the second byte alone; later bytes take the full continuation
    // range.
    low = 0x80;
    high = 0xBF;
    *consumed = k + 1;
  }
  return length;
}

// Turns the two characters backslash and n into a real line break. It runs on lines already cut
// out, so the new break can't end a line or a CSV record.
std::string ReplaceEscapedLineBreaks(std::string line) {
  std::size_t at = line.find("\\n");
  if (at == std::string::npos) return line;
  std::string out;
  out.reserve(line.size());
  std::size_t from = 0;
  for (; at != std::string::npos; at = line.find("\\n", from)) {
    out.append(line, from, at - from);
    out.push_back('\n');
    from = at + 2;
  }
  out.append(line, from, std::string::npos);
  return out;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t consumed;
    const std::size_t length = ValidSequenceLength(bytes, i, &consumed);
    if (length == 0) {
      out.append(kReplacementCharacter);
      // Consumed is at least 1 on failure, which guarantees that the loop advances.
      i += consumed;
      continue;
    }
    out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
    i += length;
  }
  return out;
}

ByteReader::ByteReader(std::vector<std::uint8_t> bytes) : mBuffer(std::move(bytes)) {}

ByteReader::ByteReader(std::span<const std::uint8_t> bytes) : mBuffer(bytes.begin(), bytes.end()) {}

ByteReader::ByteReader(const engine::TextResource& asset)
    : mBuffer(reinterpret_cast<const std::uint8_t*>(asset.value.data()),
              reinterpret_cast<const std::uint8_t*>(asset.value.data()) + asset.value.size()) {}

std::optional<ByteReader> ByteReader::Open(const std::filesystem::path& path) {
  auto bytes = engine::FileSystem::ReadAllBytes(path);
  if (!bytes) return std::nullopt;
  return ByteReader(std::move(*bytes));
}

std::optional<std::string> ByteReader::ReadLine() { return ReadLine(true); }

std::optional<std::string> ByteReader::ReadLine(bool skipControlCharacters) {
  const std::size_t max = mBuffer.size();
  // Line breaks and tabs are below 32 too, so this skips blank lines and leading tabs. Passing
  // false keeps them.
  if (skipControlCharacters)
    while (mOffset < max && mBuffer[mOffset] < 32) ++mOffset;
  if (mOffset >= max) {
    mOffset = max;
    return std::nullopt;
  }
  std::size_t end = mOffset;
  while (end < max && mBuffer[end] != '\n' && mBuffer[end] != '\r') ++end;
  // Cutting before decoding can't split a character, since CR and LF bytes never occur inside a
  // multi-byte UTF-8 sequence.
  std::string line = DecodeUtf8(std::span(mBuffer).subspan(mOffset, end - mOffset));
  // A CR LF pair is one line end; taking the CR alone would put an empty line into multi-line fields.
  if (end < max && mBuffer[end] == '\r' && end + 1 < max && mBuffer[end + 1] == '\n') ++end;
  mOffset = end < max ? end + 1 : max;
  return line;
}

TextMap ByteReader::ReadDictionary() {
  TextMap dictionary;
  while (canRead()) {
    auto line = ReadLine();
    // The remaining bytes may all be control characters, such as trailing line breaks, and then
    // there is no further line.
    if (!line) break;
    if (line->starts_with("//")) continue;
    const std::size_t separator = line->find('=');
    // Tested before trimming: "key=" is skipped, while "key= " stores an empty value.
    if (separator == std::string::npos || separator == 0 || separator + 1 == line->size()) continue;
    std::string key(Trim(std::string_view(*line).substr(0, separator)));
    // Trimming comes first, so an escaped line break at either end of the value survives. A
    // repeated key takes the later value.
    std::string value = ReplaceEscapedLineBreaks(std::string(Trim(std::string_view(*line).substr(separator + 1))));
    dictionary.insert_or_assign(std::move(key), std::move(value));
  }
  return dictionary;
}

// Gives the 1-based line on which the last ReadCSV record starts. For "a", CR, LF, "b", the record
// b starts at offset 3; the CR counts, the LF after it doesn't, and the result is 2.
std::size_t ByteReader::RecordLine() {
  // Offsets only grow between calls, so each byte is looked at once. A CR LF pair is one break.
  const std::size_t end = std::min(mRecordStart, mBuffer.size());
  for (; mCountedTo < end; ++mCountedTo) {
    const std::uint8_t c = mBuffer[mCountedTo];
    if (c == '\n' && !(mCountedTo > 0 && mBuffer[mCountedTo - 1] == '\r')) ++mLineBreaks;
    if (c == '\r') ++mLineBreaks;
  }
  return mLineBreaks + 1;
}

// Returns the fields of the next record in mTemp, which the next call clears, so a caller must
// copy what it wants to keep. Null means the end of the data or an unclosed quote;
// mEndedInsideQuote is set for the latter.
const std::vector<std::string>* ByteReader::ReadCSV() {
  mTemp.clear();
  while (mOffset < mBuffer.size() && mBuffer[mOffset] < 32) ++mOffset;
  // Taken after the skip, so blank lines before a record don't count as its start.
  mRecordStart = mOffset;
  mEndedWithSeparator = false;
  auto first = ReadLine();
  if (!first) return nullptr;
  std::string line = ReplaceEscapedLineBreaks(std::move(*first));
  std::size_t i = 0;
  for (;;) {
    if (i >= line.size()) {
      // Reached after a trailing comma: "a,b," gives two fields and sets this flag, with no empty
      // third field.
      mEndedWithSeparator = i > 0;
      return &mTemp;
    }
    // A quote opens a quoted field only as the field's first character; elsewhere in an unquoted
    // field it is plain text.
    if (line[i] != '"') {
      const std::size_t comma = line.find(',', i);
      if (comma == std::string::npos) {
        mTemp.emplace_back(line, i, std::string::npos);
        return &mTemp;
      }
      mTemp.emplace_back(line, i, comma - i);
      i = comma + 1;
      continue;
    }

    std::string field;
    ++i;
    for (;;) {
      if (i >= line.size()) {
        // The quoted field continues on the next line. False preserves its blank lines and leading
        // tabs, which the default reading would swallow.
        auto next = ReadLine(false);
        if (!next) {
          mTemp.clear();
          mEndedInsideQuote = true;
          return nullptr;
        }
        field.push_back('\n');
        line = ReplaceEscapedLineBreaks(std::move(*next));
        i = 0;
        continue;
      }
      const char ch = line[i];
      if (ch != '"') {
        field.push_back(ch);
        ++i;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        // A doubled quote stands for one quote character: "a""b" reads as a"b.
        field.push_back('"');
        i += 2;
      } else {
        ++i;
        break;
      }
    }
    mTemp.push_back(std::move(field));
    // Anything between the closing quote and the next comma is dropped: "a"x,b gives a and b.
    const std::size_t comma = line.find(',', i);
    if (comma == std::string::npos) return &mTemp;
    i = comma + 1;
  }
}

}  // namespace app
