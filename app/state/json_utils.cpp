/*
 * Holds the parts of stored-form reading and writing that need no templates: error texts with
 * paths, number and text formatting, base64, integer parsing, and the parse and dump of whole
 * trees. The tree writer and TextWriter share WriteDouble and WriteFloat, which keeps their
 * numbers byte for byte the same. Readers throw JsonReadError at the value that failed, and each
 * enclosing reader adds its own path segment as the error passes through. StoredText relies on the
 * offsets TextWriter noted while writing to cut type names out without writing the record again.
 */
#include "app/state/json_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/log.h"

namespace app {

std::string PersistedTypeName(std::string_view fullName) {
  std::string name(fullName);
  name += ", ";
  name += kPersistedModuleName;
  return name;
}

// Compares piece by piece without building the full name. The length check comes first, so the
// substr stays in range and the prefix, separator and suffix cannot overlap.
bool IsPersistedTypeName(std::string_view text, std::string_view fullName) {
  return text.size() == fullName.size() + 2 + kPersistedModuleName.size() && text.starts_with(fullName) &&
         text.substr(fullName.size(), 2) == ", " && text.ends_with(kPersistedModuleName);
}

JsonReadError::JsonReadError(std::string reason) : reason_(std::move(reason)) {}

namespace {

// Index 3 gives [3], the key Pedia gives .Pedia, and a key with other characters, such as Unlock
// 2, gives ['Unlock 2']. An empty key is not plain and gives [''].
std::string PathSegment(std::string_view segment, bool isIndex) {
  bool plain = !segment.empty();
  for (char c : segment) {
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$');
  }
  std::string part;
  part.reserve(segment.size() + 4);
  if (isIndex) {
    part.append("[").append(segment).append("]");
  } else if (plain) {
    part.append(".").append(segment);
  } else {
    part.append("['").append(segment).append("']");
  }
  return part;
}

}  // namespace

// Called from the innermost reader outwards, so each segment goes in front: adding "Key" and then
// "Saves" gives .Saves.Key. The cached message is dropped because it holds the shorter path.
void JsonReadError::PrependPath(std::string_view segment, bool isIndex) {
  path_.insert(0, PathSegment(segment, isIndex));
  full_.clear();
}

std::string JsonReadError::Message() const { return what(); }

const char* JsonReadError::what() const noexcept {
  // Built on first request and kept. A built message always contains " (at $", so an empty string
  // can only mean that none is built yet. The returned pointer holds until the path grows or the
  // error is destroyed.
  if (full_.empty()) full_ = reason_ + " (at $" + path_ + ")";
  return full_.c_str();
}

namespace json_detail {

void Fail(std::string reason) { throw JsonReadError(std::move(reason)); }

std::string KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Null: return "null";
    case ValueKind::Object: return "an object";
    case ValueKind::Array: return "a list";
    case ValueKind::String: return "a text";
    case ValueKind::Boolean: return "a boolean";
    case ValueKind::Integer:
    case ValueKind::Unsigned: return "an integer";
    case ValueKind::Fraction: return "a fraction";
  }
  return "an unsupported value";
}

Json WriteDouble(double value) {
  // nan and infinity would be written as null and make the whole save unreadable.
  if (!std::isfinite(value)) {
    engine::Log::Warning("[JsonUtils] A non-finite number was stored as 0.0");
    return Json(0.0);
  }
  return Json(value);
}

Json WriteFloat(float value) {
  if (!std::isfinite(value)) return WriteDouble(value);
  // The shortest decimal that reads back as the same float, not the float's exact binary value.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // Stays the plain widened value if formatting fails. Normally 0.1f, which widens to about
  // 0.10000000149, is printed as "0.1" and read back as the double 0.1.
  double shortest = value;
  if (ec == std::errc()) std::from_chars(buffer, end, shortest);
  return Json(shortest);
}

void TextWriter::Integer(std::int64_t v) {
  // The longest 64-bit integers take 20 characters, sign included, so the conversion always fits
  // and its result code needs no check.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
  out_.append(buffer, end);
}

void TextWriter::Unsigned(std::uint64_t v) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
  out_.append(buffer, end);
}

// Numbers are rare in a save; the tree's own formatting keeps the bytes it always wrote.
void TextWriter::Double(double v) { out_ += WriteDouble(v).dump(); }
void TextWriter::Float(float v) { out_ += WriteFloat(v).dump(); }

void TextWriter::String(std::string_view text) {
  // Bytes from 0x80 up also leave the fast path, so that the tree's dump can check the UTF-8 and
  // replace invalid sequences.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
  });
  if (plain) {
    out_ += '"';
    out_ += text;
    out_ += '"';
  } else {
    out_ += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

namespace {
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes fill 24 bits, which are cut into four 6-bit digits. The single byte 77 gives
    // 0x4D0000 and the digits 19 and 16, so the text is "TQ==", with '=' for each byte that is
    // missing.
    std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    out += kBase64[(chunk >> 18) & 63];
    out += kBase64[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[chunk & 63] : '=';
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  // Unpadded text is refused; an empty text decodes to an empty list.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  auto decode = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int padding = 0;
    std::uint32_t chunk = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      int v = 0;
      // Padding is accepted only in the last two places of the final group, and its bits count as
      // zero. Once one '=' is seen, a digit after it is refused, as in "TQ=A".
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else {
        if (padding > 0) return std::nullopt;
        v = decode(c);
        if (v < 0) return std::nullopt;
      }
      chunk = (chunk << 6) | static_cast<std::uint32_t>(v);
    }
    // The padding tells how many of the three bytes are real: "TQ==" has two signs and yields just
    // the byte 77.
    out.push_back(static_cast<std::uint8_t>(chunk >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(chunk >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(chunk));
  }
  return out;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars does not accept a leading plus, so it is taken off here: " +12 " gives 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" and "1.5" give nothing, as does a number outside the
  // 64-bit range.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void WarnNullKeptFresh(std::string_view member) {
  engine::Log::Warning("[JsonUtils] \"" + std::string(member) + "\" is stored as null; it keeps its fresh value");
}

std::string PathText(const PathFrame* frame) {
  std::string path;
  // Walks from the innermost frame to the outermost and inserts at the front. The frames live on
  // the readers' stack, so this works only while reading is still going on.
  for (; frame; frame = frame->parent)
    path.insert(0, frame->isIndex ? PathSegment(std::to_string(frame->index), true) : PathSegment(frame->key, false));
  return "$" + path;
}

void WarnNullEntryDropped(const ReadContext& ctx) {
  engine::Log::Warning("[JsonUtils] A null map entry holds no record and is left out (at " + PathText(ctx.path) + ")");
}

std::string_view ShortName(std::string_view fullName) {
  auto dot = fullName.rfind('.');
  return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace json_detail

// Needs typeNames in ascending order without overlaps. For {"$type":"X","A":1} the range is [1,
// 12): the first piece is "{", the comma at 12 is skipped, and the rest follows, which gives
// {"A":1}. The pieces are views into `text`, so they must not outlive it or a change to it.
std::vector<std::string_view> StoredText::PiecesWithoutTypeNames() const {
  std::vector<std::string_view> pieces;
  pieces.reserve(typeNames.size() + 1);
  const std::string_view all = text;
  std::size_t from = 0;
  for (const auto& [begin, end] : typeNames) {
    if (begin > from) pieces.push_back(all.substr(from, begin - from));
    from = end;
    // The member's comma goes with it; a record with no members of its own is left as "{}".
    if (from < all.size() && all[from] == ',') ++from;
  }
  if (from < all.size()) pieces.push_back(all.substr(from));
  return pieces;
}

std::string StoredText::WithoutTypeNames() const {
  std::string out;
  out.reserve(text.size());
  for (std::string_view piece : PiecesWithoutTypeNames()) out += piece;
  return out;
}

std::string JsonUtils::Dump(const Json& tree) { return tree.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Only the JSON library's own exceptions become a reason and an empty result; other exceptions,
// such as a failed allocation, pass through to the caller.
std::optional<Json> JsonUtils::Parse(std::string_view text, std::string* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = std::string("Malformed JSON: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace app
