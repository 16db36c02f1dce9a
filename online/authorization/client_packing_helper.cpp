/*
 * Turns game state text into a one-entry zip archive and back, in memory. Packing goes through
 * PackPieces, where libzip compresses the pieces into a memory source, and failures are thrown.
 * Unpacking does not use libzip: UnpackString reads the first local header itself, inflates with
 * zlib and checks length and CRC, and failures come back as an empty result with a reason. The
 * central directory at the archive's end is not read.
 */
#include "online/authorization/client_packing_helper.h"

#include <zip.h>
#include <zlib.h>

#include <limits>
#include <stdexcept>

#include "app/state/json_utils.h"
#include "core/date_time.h"

namespace online {
namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kDataDescriptorSignature = 0x08074b50;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflate = 8;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagDataDescriptor = 0x0008;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr char kEntryName[] = "data";
constexpr std::size_t kCopyBufferSize = 4096;

// Zip numbers are little-endian: the bytes 50 4b give 0x4b50. There is no bounds check, so the
// caller must know that both bytes exist.
std::uint16_t Get16(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}
// Joins two 16-bit halves, low half first: 50 4b 03 04 gives 0x04034b50, the local header's
// signature. Needs four readable bytes at the offset.
std::uint32_t Get32(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<std::uint32_t>(Get16(in, at)) | (static_cast<std::uint32_t>(Get16(in, at + 2)) << 16);
}

// The MS-DOS date and time of a local moment (2-second steps, years from 1980).
std::pair<std::uint16_t, std::uint16_t> DosDateTime(const core::DateTime& local) {
  // An earlier year would make the shifted value negative, so it counts as 1980. For 2024-03-15
  // 13:45:30 the date is 44<<9 | 3<<5 | 15 = 22639 and the time is 13<<11 | 45<<5 | 15 = 28079.
  const int year = std::max(local.Year(), 1980);
  const auto date = static_cast<std::uint16_t>(((year - 1980) << 9) | (local.Month() << 5) | local.Day());
  const auto time = static_cast<std::uint16_t>((local.Hour() << 11) | (local.Minute() << 5) | (local.Second() / 2));
  return {date, time};
}

// Returns false so that a caller returning bool can report and leave in one statement. The reason
// is dropped when the caller passed no error string.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Inflates raw deflate data from `in` into `out`, never past `limit` bytes. `consumed` is how much of `in`
// the stream took.
bool Inflate(std::span<const std::uint8_t> in, std::size_t limit, std::string& out, std::size_t& consumed,
             std::string* error) {
  z_stream stream{};
  // Negative window bits select raw deflate: zip entries carry no zlib header or trailer. From
  // here on every return has to release the stream with inflateEnd.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Fail(error, "inflate could not start");
  stream.next_in = const_cast<Bytef*>(in.data());
  // zlib counts input in a uInt, so a longer span is capped instead of wrapping to a small number.
  stream.avail_in = static_cast<uInt>(std::min<std::size_t>(in.size(), std::numeric_limits<uInt>::max()));
  std::uint8_t buffer[kCopyBufferSize];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    rc = inflate(&stream, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&stream);
      return Fail(error, "the entry's data is damaged");
    }
    const std::size_t produced = sizeof buffer - stream.avail_out;
    // Checked before the append, so the output never exceeds the limit and at most one 4096-byte
    // buffer is inflated beyond it. With a limit of 5000, a second full buffer would make 8192 and
    // is refused.
    if (out.size() + produced > limit) {
      inflateEnd(&stream);
      return Fail(error, "the entry unpacks to more than " + std::to_string(limit) + " bytes");
    }
    out.append(reinterpret_cast<const char*>(buffer), produced);
    // The input ran out before the end marker and the last call gave nothing, so another round
    // could not make progress.
    if (rc == Z_OK && produced == 0 && stream.avail_in == 0) {
      inflateEnd(&stream);
      return Fail(error, "the entry's data is cut short");
    }
  }
  // The stream may end before the input does; the caller needs this count to find the data
  // descriptor behind it.
  consumed = stream.total_in;
  inflateEnd(&stream);
  return true;
}

}  // namespace

app::PackedGameStateData ClientPackingHelper::Pack(const app::GameState& gameState) {
  return PackStored(app::JsonUtils::GetStoredText(gameState));
}

app::PackedGameStateData ClientPackingHelper::PackStored(const app::StoredText& stored) {
  app::PackedGameStateData packed;
  // The pieces point into existing text, which has to stay alive only until PackPieces returns,
  // because the archive is a separate copy.
  packed.Bytes = PackPieces(stored.PiecesWithoutTypeNames());
  packed.Timestamp = 0;
  return packed;
}

std::vector<std::uint8_t> ClientPackingHelper::PackString(std::string_view text) {
  return PackPieces(std::span<const std::string_view>(&text, 1));
}

// Throws on failure and returns the whole archive otherwise. Empty pieces are skipped, and with no
// text at all the archive still has its entry, of length zero. The memory behind the pieces must
// stay unchanged until zip_close, which is when libzip reads it.
std::vector<std::uint8_t> ClientPackingHelper::PackPieces(std::span<const std::string_view> pieces) {
  std::size_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  // The classic zip size fields have 32 bits, so text of 4294967295 bytes or more is refused
  // before anything is allocated.
  if (total >= std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too large to pack");
  // The pieces are read in place; libzip only reads a fragment source that it is not asked to free.
  std::vector<zip_buffer_fragment_t> fragments;
  fragments.reserve(pieces.size());
  for (std::string_view piece : pieces) {
    if (!piece.empty())
      fragments.push_back({reinterpret_cast<zip_uint8_t*>(const_cast<char*>(piece.data())), piece.size()});
  }
  zip_error_t error;
  zip_error_init(&error);
  // The archive is written into a memory source that outlives the archive, then copied out of it.
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) throw std::runtime_error(std::string("zip buffer: ") + zip_error_strerror(&error));
  // The open archive takes over one reference and drops it on close or discard. This second one
  // keeps the written bytes readable afterwards, and SourceOwner releases it on every way out,
  // exceptions included.
  zip_source_keep(buffer);
  struct SourceOwner {
    zip_source_t* source;
    ~SourceOwner() { zip_source_free(source); }
  } owner{buffer};
  // ZIP_TRUNCATE starts an empty archive whatever the source holds.
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error(std::string("zip open: ") + zip_error_strerror(&error));
  zip_source_t* entry = fragments.empty() ? zip_source_buffer(archive, nullptr, 0, 0)
                                          : zip_source_buffer_fragment(archive, fragments.data(), fragments.size(), 0);
  const zip_int64_t index = entry ? zip_file_add(archive, kEntryName, entry, ZIP_FL_ENC_UTF_8) : -1;
  // The pair holds the date first, while zip_file_set_dostime takes the time first.
  const auto [dosDate, dosTime] = DosDateTime(core::DeviceClock::Now());
  // The index is tested first: a negative one ends the condition before it is cast to unsigned.
  if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                            static_cast<zip_uint32_t>(CompressionLevel)) != 0 ||
      zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), dosTime, dosDate, 0) != 0) {
    // libzip owns the entry source only once zip_file_add has succeeded; until then it has to be
    // freed here.
    if (index < 0 && entry) zip_source_free(entry);
    // The message is copied before the discard, which frees the archive that holds it.
    const std::string reason = zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error("zip entry: " + reason);
  }
  // The compression and writing happen here. A failed close leaves the archive open, so it still
  // has to be discarded.
  if (zip_close(archive) != 0) {
    const std::string reason = zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error("zip close: " + reason);
  }

  // Read out in one go: the archive's size is known.
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(buffer, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    throw std::runtime_error("zip buffer has no size");
  std::vector<std::uint8_t> out(static_cast<std::size_t>(stat.size));
  if (zip_source_open(buffer) != 0) throw std::runtime_error("zip buffer could not be read");
  const zip_int64_t read = zip_source_read(buffer, out.data(), out.size());
  zip_source_close(buffer);
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) throw std::runtime_error("zip buffer could not be read");
  return out;
}

std::optional<std::string> ClientPackingHelper::UnpackString(std::span<const std::uint8_t> bytes, std::string* error) {
  // The size test comes first because the fixed header fields below are read without further
  // checks.
  if (bytes.size() < kLocalHeaderSize || Get32(bytes, 0) != kLocalHeaderSignature) {
    Fail(error, "not a zip archive");
    return std::nullopt;
  }
  const std::uint16_t flags = Get16(bytes, 6);
  const std::uint16_t method = Get16(bytes, 8);
  std::uint32_t crc = Get32(bytes, 14);
  std::uint32_t compressedSize = Get32(bytes, 18);
  std::uint32_t size = Get32(bytes, 22);
  // The entry's name and extra field, whose lengths are at 26 and 28, lie between header and data.
  // With the name "data" and no extra field the data starts at 30 + 4 + 0 = 34.
  const std::size_t dataStart = kLocalHeaderSize + Get16(bytes, 26) + Get16(bytes, 28);
  // An archive written as a stream puts CRC and sizes behind the data, so the header's values
  // can't be used then.
  const bool sizesFollow = (flags & kFlagDataDescriptor) != 0;
  if (flags & kFlagEncrypted) {
    Fail(error, "the entry is encrypted");
    return std::nullopt;
  }
  if (method != kMethodDeflate && method != kMethodStored) {
    Fail(error, "the entry's compression method " + std::to_string(method) + " is not supported");
    return std::nullopt;
  }
  if (dataStart > bytes.size()) {
    Fail(error, "the archive is cut short");
    return std::nullopt;
  }
  if (!sizesFollow && size > MaxUnpackedSize) {
    Fail(error, "the entry unpacks to more than " + std::to_string(MaxUnpackedSize) + " bytes");
    return std::nullopt;
  }
  const std::span<const std::uint8_t> rest = bytes.subspan(dataStart);
  std::string text;
  std::size_t consumed = 0;
  if (method == kMethodStored) {
    // Stored data has no end marker, so its length must be known from the header, and both sizes
    // must agree because nothing is compressed.
    if (sizesFollow || compressedSize != size || size > rest.size()) {
      Fail(error, "the stored entry's size does not fit the archive");
      return std::nullopt;
    }
    text.assign(reinterpret_cast<const char*>(rest.data()), size);
    consumed = size;
  } else {
    // A size from the header is the exact limit; without one, only the general maximum stops the
    // inflation.
    const std::size_t limit = sizesFollow ? MaxUnpackedSize : size;
    const std::span<const std::uint8_t> input = sizesFollow ? rest : rest.first(std::min<std::size_t>(compressedSize, rest.size()));
    if (!Inflate(input, limit, text, consumed, error)) return std::nullopt;
  }
  if (sizesFollow) {
    // The data descriptor, with or without its signature: crc, compressed size, size.
    std::size_t at = consumed;
    // If the data took 100 bytes, the CRC is at 104 after a signature and at 100 without one; 12
    // bytes must remain from there.
    if (at + 4 <= rest.size() && Get32(rest, at) == kDataDescriptorSignature) at += 4;
    if (at + 12 > rest.size()) {
      Fail(error, "the entry's data descriptor is missing");
      return std::nullopt;
    }
    crc = Get32(rest, at);
    compressedSize = Get32(rest, at + 4);
    size = Get32(rest, at + 8);
  }
  // Catches a stream that ends early: 7 bytes under a header that says 10 are refused. With a
  // descriptor it also catches a longer one.
  if (text.size() != size) {
    Fail(error, "the entry holds " + std::to_string(text.size()) + " bytes, its header says " + std::to_string(size));
    return std::nullopt;
  }
  // The inner call gives zlib's starting value. The length fits a uInt because text is at most
  // MaxUnpackedSize by now.
  const auto actual = static_cast<std::uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
  if (actual != crc) {
    Fail(error, "the entry's CRC does not match");
    return std::nullopt;
  }
  return text;
}

std::optional<app::GameStateData> ClientPackingHelper::Unpack(const app::PackedGameStateData& packed, std::string* error) {
  auto text = UnpackString(packed.Bytes, error);
  if (!text) return std::nullopt;
  app::GameStateData data;
  // The user id and timestamp travel beside the archive, not in it, so they are carried over from
  // the record.
  data.UserId = packed.UserId;
  data.Timestamp = packed.Timestamp;
  data.Data = std::move(*text);
  return data;
}

}  // namespace online
